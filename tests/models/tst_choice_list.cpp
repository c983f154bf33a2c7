// The choice-list helpers the parameter models share: the order of a list, the conversions between a
// stored reference and a list position, and the moves of stored references of chosen kinds.

#include <QComboBox>
#include <QtTest>

#include "models/choice_list.h"

class ChoiceListTest : public QObject {
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QString>("a_name");
        QTest::addColumn<int>("a_ref");
        QTest::addColumn<QString>("b_name");
        QTest::addColumn<int>("b_ref");
        QTest::addColumn<bool>("less");
        // A reference of 0 decides the order before any name is compared, so this entry sorts
        // first even though its name is not the lowest.
        QTest::newRow("off before any name") << "Откл." << 0 << "А" << 0x0100 << true;
        QTest::newRow("nothing before off") << "А" << 0x0100 << "Откл." << 0 << false;
        // Two entries with reference 0 are equivalent: neither sorts before the other, whatever
        // their names.
        QTest::newRow("two offs are equivalent") << "x" << 0 << "a" << 0 << false;
        // Names compare by code units, not as numbers: at the first difference '2' is above '1',
        // so "№ 2" does not sort before "№ 10".
        QTest::newRow("by name") << "Сигнал вызова № 2" << 0x0101 << "Сигнал вызова № 10" << 0x0109 << false;
        // The quote mark is a lower code unit than the number sign, and this row is decided at
        // that character.
        QTest::newRow("quote before number sign") << "Сигнал вызова \"Б\" - № 9" << 0x0308 << "Сигнал вызова № 1"
                                                  << 0x0100 << true;
        QTest::newRow("capital before small") << "Z" << 0x0401 << "a" << 0x0400 << true;
        QTest::newRow("Latin before Cyrillic") << "z" << 0x0401 << "А" << 0x0400 << true;
        // Ё is a lower code unit than А, so the order is not the alphabet's.
        QTest::newRow("Ё before А in code units") << "Ё" << 0x0401 << "А" << 0x0400 << true;
        // References do not break a tie between equal names, so neither entry sorts before the
        // other.
        QTest::newRow("equal names") << "A" << 0x0401 << "A" << 0x0400 << false;
    }
    void order()
    {
        QFETCH(QString, a_name);
        QFETCH(int, a_ref);
        QFETCH(QString, b_name);
        QFETCH(int, b_ref);
        QFETCH(bool, less);
        QCOMPARE(choice_entry_less({a_name, quint16(a_ref)}, {b_name, quint16(b_ref)}), less);
    }

    void conversions()
    {
        // Two entries hold 0x0100, so the lookups below show which of them wins.
        const ChoiceEntries list = {{"Откл.", 0}, {"b", 0x0401}, {"c", 0x0100}, {"again c", 0x0100}};
        QCOMPARE(int(choice_list::reference_at(list, 1)), 0x0401);
        // A position past the end, such as 4 here or 0xFFFF, gives reference 0 instead of failing.
        QCOMPARE(int(choice_list::reference_at(list, 4)), 0);
        QCOMPARE(int(choice_list::reference_at(list, 0xFFFF)), 0);
        QCOMPARE(choice_list::position_of(list, 0x0100), 2); // the first entry that holds it
        // A reference that no entry holds falls back to position 0, and name_of below gives that
        // entry's name for it.
        QCOMPARE(choice_list::position_of(list, 0x0500), 0);
        QCOMPARE(choice_list::name_of(list, 0x0100), QStringLiteral("c"));
        QCOMPARE(choice_list::name_of(list, 0x0500), QStringLiteral("Откл."));
        // An empty list has no position 0 to fall back to, so the name is an empty string.
        QCOMPARE(choice_list::name_of(ChoiceEntries(), 0), QString());
        QStringList names = {"stale"};
        // rebuild_names replaces the old contents of the name list rather than appending to them.
        choice_list::rebuild_names(list, names);
        QCOMPARE(names, (QStringList{"Откл.", "b", "c", "again c"}));
        QComboBox combo;
        combo.addItem("kept");
        // append_to_combo adds after the item the combo already held, and the call with a null
        // combo does nothing, so the count is 1 + 4.
        choice_list::append_to_combo(names, &combo);
        choice_list::append_to_combo(names, nullptr);
        QCOMPARE(combo.count(), 5);
        QCOMPARE(combo.itemText(0), QStringLiteral("kept"));
        QCOMPARE(combo.itemText(4), QStringLiteral("again c"));
    }

    // Every row starts from the same seven codes. Only the contact kind is given, so the extended
    // contact, the off code and the fixed action never move.
    void shifts_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QVector<int>>("after");
        // Before: contact 0, contact 2, contact 5, extended contact 2, off, fixed action 4, contact 254.
        QTest::newRow("insert at 2") << true << 2 << 2 << QVector<int>{0x0400, 0x0403, 0x0406, 0x0502, 0, 4, 0x04FF};
        // Inserting positions 0..1 moves each contact up by two: 0→2, 2→4, 5→7. Contact 254 would
        // reach 256, past the low byte, so it becomes 0.
        QTest::newRow("insert two at 0, past the byte")
            << true << 0 << 1 << QVector<int>{0x0402, 0x0404, 0x0407, 0x0502, 0, 4, 0};
        // An insert at 255 moves only references at 255 or above, and there are none here.
        QTest::newRow("insert after all") << true << 255 << 255 << QVector<int>{0x0400, 0x0402, 0x0405, 0x0502, 0, 4, 0x04FE};
        // Removing 1..2 clears contact 2 to 0 and moves the contacts above the range down by two:
        // 5→3 and 254→252.
        QTest::newRow("remove 1..2") << false << 1 << 2 << QVector<int>{0x0400, 0, 0x0403, 0x0502, 0, 4, 0x04FC};
        // Removing 0 clears contact 0 and moves every higher contact down by one.
        QTest::newRow("remove 0") << false << 0 << 0 << QVector<int>{0, 0x0401, 0x0404, 0x0502, 0, 4, 0x04FD};
        // With first above last nothing is removed, and every code stays as it was.
        QTest::newRow("empty range") << false << 3 << 2 << QVector<int>{0x0400, 0x0402, 0x0405, 0x0502, 0, 4, 0x04FE};
    }
    void shifts()
    {
        QFETCH(bool, insert);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QVector<int>, after);
        // The array is rebuilt for each row because the shift calls change it in place.
        TypedReference codes[] = {0x0400, 0x0402, 0x0405, 0x0502, 0, 4, 0x04FE};
        if (insert)
            choice_list::shift_on_insert(std::begin(codes), std::end(codes), {ReferenceKind::Contact}, first, last);
        else
            choice_list::shift_on_remove(std::begin(codes), std::end(codes), {ReferenceKind::Contact}, first, last);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(int(codes[i]), after[i]);
    }

    void shifts_take_every_kind_given()
    {
        // The three kinds given each lose one position, so 0x0101, 0x0201 and 0x0301 drop to index
        // 0. The fourth code's kind is not given and it stays. 0x0100 held the removed position,
        // so it becomes 0.
        TypedReference codes[] = {0x0101, 0x0201, 0x0301, 0x0401, 0x0100};
        choice_list::shift_on_remove(std::begin(codes), std::end(codes),
                                     {ReferenceKind::CallSignal, ReferenceKind::CallSignalA, ReferenceKind::CallSignalB},
                                     0, 0);
        QCOMPARE(QVector<int>(std::begin(codes), std::end(codes)), (QVector<int>{0x0100, 0x0200, 0x0300, 0x0401, 0}));
    }
};

QTEST_MAIN(ChoiceListTest)
#include "tst_choice_list.moc"
