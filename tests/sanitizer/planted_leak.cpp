// Leaks on purpose. The suite runs this under its own sanitizer options and suppressions and
// passes only when LeakSanitizer reports exactly this leak: a suppression that mutes our own
// leaks (one naming a Qt library matches every test slot's stack) makes that check fail.

#include <QtTest>

#include <cstring>

namespace {

char* volatile planted = nullptr;

// Called from the test slot, so QtTest and QtCore frames lie below the allocation.
Q_NEVER_INLINE void plant_leak()
{
    planted = new char[256];
    std::memset(planted, 1, 256);
    planted = nullptr;
}

// Overwrites the dead stack below the caller, where a copy of the pointer may still lie.
Q_NEVER_INLINE void scrub_stack()
{
    volatile char scratch[8192];
    for (size_t i = 0; i < sizeof scratch; ++i)
        scratch[i] = 0;
}

}  // namespace

class PlantedLeakTest : public QObject {
    Q_OBJECT
private slots:
    void leaks_256_bytes();
};

void PlantedLeakTest::leaks_256_bytes()
{
    plant_leak();
    scrub_stack();
    QVERIFY(!planted);
}

// With a QApplication on the offscreen platform, like the widget tests, so Qt's own allocations
// at exit are there to be suppressed.
QTEST_MAIN(PlantedLeakTest)
#include "planted_leak.moc"
