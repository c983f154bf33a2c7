// The call signal tree: its code tables and conversions, the 60-second budget of new and copied
// tones, the trimming after a tone edit, the tree's indexes (explicit tables where tone rows hang
// under columns 1 and 2, the model tester where only signals exist), the list operations with the
// signals the followers rely on, an editor's Apply for a signal and for a tone, the signal's own row
// announced with every change of its tones or its type, and block 9 through the real codec.

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include "config/config_image.h"
#include "models/analog_signal_fixture.h"
#include "models/analog_signal_model.h"
#include "models/model_sections.h"
#include "widgets/messages/message_box.h"
#include "widgets/model_battery.h"

namespace {

// Exercises _AnalogSignalModel from outside, through tables of inputs and expected results. The
// model is a tree of up to 16 signals, and a manual signal can carry up to 16 tone rows. Each test
// builds records with the fixture helpers, packs them into an AnalogSignalSection and loads them
// with load_configuration. It then acts on the model directly, or on a separate AnalogSignalRow
// the way an editor does, and hands that row back through set_row_values. SignalLog and
// ShownSignalCell listen to the model's signals to check what followers receive and in what order.
// signals_battery hands the same model to the shared battery, and the last tests pass block 9
// through through_codec and load the result back.
constexpr int signals_block = 9;
// The duration code that marks an open-ended tone; a tone holding it reads as фактическое and
// makes total_duration_ms report -1.
constexpr quint16 open = AnalogSignalRow::open_duration;

using as_fixture::fixed_record;
using as_fixture::manual_record;

// Tones of the given durations; frequencies 500, 600, ... so that copies can be told apart.
AnalogSignalRecord manual_durations(const QVector<int>& durations)
{
    // An empty list gives a manual record without elements, which loads as the default fixed
    // signal, so tests that need an empty manual signal load one tone and remove it instead.
    QVector<ToneElementRecord> tones;
    for (int j = 0; j < durations.size(); ++j)
        tones.append({quint16(500 + 100 * j), quint16(durations[j])});
    return manual_record(tones);
}

// Packs the records in order and sets count to their number; records past count keep their default
// values, which hostile_counts_are_bounded relies on when it raises count past the records given.
AnalogSignalSection section_of(const QVector<AnalogSignalRecord>& records)
{
    AnalogSignalSection s;
    s.count = records.size();
    for (int i = 0; i < records.size(); ++i)
        s.records[size_t(i)] = records[i];
    return s;
}

// Shorthand most tests use to set up the model from a list of records.
void load(_AnalogSignalModel& model, const QVector<AnalogSignalRecord>& records)
{
    load_configuration(model, section_of(records));
}

// For a fixed signal the single entry is its duration index (or the open code); for a manual
// signal there is one entry per tone, in milliseconds or the open code. A manual signal without
// tones gives an empty list.
QVector<int> durations_of(const AnalogSignalRow& row)
{
    QVector<int> out;
    for (const quint16 d : row.duration_codes)
        out.append(d);
    return out;
}

// For a fixed signal the single entry is the frequency of its type in Hz (1400 for type 3); for a
// manual signal there is one frequency per tone.
QVector<int> frequencies_of(const AnalogSignalRow& row)
{
    QVector<int> out;
    for (const quint16 f : row.frequency_codes)
        out.append(f);
    return out;
}

// Renders a record as text so that two sections can be compared and a mismatch printed; the
// element loop runs over bounded_count(element_count, element_capacity) elements rather than over
// element_count itself.
QString record_text(const AnalogSignalRecord& r)
{
    QStringList tones;
    for (int j = 0; j < bounded_count(r.element_count, AnalogSignalRecord::element_capacity); ++j)
        tones << QString("%1/%2").arg(r.elements[size_t(j)].frequency).arg(r.elements[size_t(j)].duration);
    return QString("type %1 index %2 [%3]").arg(r.type).arg(r.duration_index).arg(tones.join(' '));
}

// Returns an empty string when the sections match, and otherwise only the first difference: the
// counts, or else the first of a.used() records whose texts differ. For example, counts 3 and 4
// give "count 3 / 4" without any record being looked at.
QString differences(const AnalogSignalSection& a, const AnalogSignalSection& b)
{
    if (a.count != b.count)
        return QString("count %1 / %2").arg(a.count).arg(b.count);
    for (int i = 0; i < a.used(); ++i) {
        const QString x = record_text(a.records[size_t(i)]);
        const QString y = record_text(b.records[size_t(i)]);
        if (x != y)
            return QString("record %1: %2 against %3").arg(i).arg(x, y);
    }
    return QString();
}

// The battery hands its hooks a MyBaseAbstractModel pointer; the cast holds because make always
// builds an _AnalogSignalModel.
_AnalogSignalModel* tree(MyBaseAbstractModel* m)
{
    return static_cast<_AnalogSignalModel*>(m);
}

// Fixed signals only: a tree without tone rows, which the model tester accepts.
AnalogSignalSection sample_section()
{
    // save_differences compares a save of the loaded model against a fresh call of this function,
    // so both calls must build the same three records: types 0, 2 and 3 with duration indexes 0, 3
    // and 4.
    return section_of({fixed_record(0, 0), fixed_record(2, 3), fixed_record(3, 4)});
}

// Describes the model to the shared battery: its shape, default flags and headers, and the hooks
// that build, load, save and compare it and that copy and erase rows.
BatteryFixture signals_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::tree;
    f.default_flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    f.headers = QStringList{"№", "Тип", "Длительность"};
    f.make = [](QWidget* owner) { return new _AnalogSignalModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) { load_configuration(*tree(m), sample_section()); };
    f.load_hostile = [](MyBaseAbstractModel* m) {
        // A type 1 signal with duration index 9 and a first element whose frequency and duration
        // lie beyond the lists, placed next to a fixed signal with duration index 200.
        AnalogSignalRecord odd = fixed_record(1, 9);
        odd.elements[0] = {65535, 40000};
        load_configuration(*tree(m), section_of({odd, fixed_record(3, 200)}));
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        AnalogSignalSection saved;
        // The result is empty only when saving gives back the sample section record for record.
        tree(m)->save_to_image(saved);
        return differences(saved, sample_section());
    };
    // create_copy is given column 0 of the row; signals_through_the_tester shows that the copy is
    // appended at the end of the list.
    f.create_copy = [](MyBaseAbstractModel* m, int row) { tree(m)->create_copy(m->index(row, 0)); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return m->removeRows(row, count); };
    return f;
}

// The order of the model's announcements, as followers see them.
class SignalLog : public QObject {
public:
    // Every connection uses this object as its context, so the lambdas are no longer called once
    // the log is destroyed. Only these five signals are logged, so the expected lists hold no
    // about-to-be notifications.
    explicit SignalLog(QAbstractItemModel* m)
    {
        connect(m, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { events << "layoutAboutToBeChanged"; });
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { events << "layoutChanged"; });
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            events << "dataChanged " + cell(a) + " " + cell(b);
        });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& p, int first, int last) {
            events << QString("rowsInserted %1 %2..%3").arg(cell(p)).arg(first).arg(last);
        });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& p, int first, int last) {
            events << QString("rowsRemoved %1 %2..%3").arg(cell(p)).arg(first).arg(last);
        });
    }
    // "s,c" for a signal cell, "s/t,c" for a tone cell, "-" for the invalid index.
    static QString cell(const QModelIndex& i)
    {
        if (!i.isValid())
            return "-";
        // A tone index has its signal as parent, so a tone cell reads "signal/tone,column"; for
        // example, "1/2,0" is the third tone of signal 1.
        if (i.parent().isValid())
            return QString("%1/%2,%3").arg(i.parent().row()).arg(i.row()).arg(i.column());
        return QString("%1,%2").arg(i.row()).arg(i.column());
    }
    // Grows in the order the signals are emitted; tests clear it when they need only what a later
    // step announces.
    QStringList events;
};

// One cell of a signal as a collapsed tree shows it: read once, then again only when a dataChanged
// range of top-level cells takes it in. Tone rows coming and going under a collapsed signal
// repaint nothing of its row.
class ShownSignalCell : public QObject {
public:
    // The first read stands for the first paint. After that, only a dataChanged whose corners are
    // both top-level and whose row and column ranges contain this cell counts as a repaint.
    ShownSignalCell(QAbstractItemModel* m, int row, int column) : model(m), row(row), column(column)
    {
        text = read();
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            // A range that reaches into tone rows is ignored even when it spans this signal,
            // because a collapsed view would not repaint the signal's row for it.
            if (a.parent().isValid() || b.parent().isValid())
                return;
            if (a.row() <= this->row && this->row <= b.row() && a.column() <= this->column &&
                this->column <= b.column()) {
                text = read();
                ++repaints;
            }
        });
    }
    // Reads the model afresh at the stored row and column, so after a removal it shows whatever
    // signal now sits there.
    QString read() const { return model->index(row, column).data().toString(); }

    QString text;
    // Counts the qualifying dataChanged signals; tests expect more than 0 for the signal they
    // change and 0 for a signal that nothing touches.
    int repaints = 0;

private:
    QAbstractItemModel* model;
    int row;
    int column;
};

} // namespace

// The rows of each _data function are run by the test of the same name without the suffix. Every
// test builds its own models with owner as their parent, and warnings are expected to carry owner
// as their parent too.
class AnalogSignalModelTest : public QObject {
    Q_OBJECT

    QWidget owner;

private slots:
    void initTestCase()
    {
        // QVector<int> serves as a column type in several tables and as row data in assertions, so
        // it is registered before any _data function runs.
        qRegisterMetaType<QVector<int>>();
        // Installed once for the whole run and removed in cleanupTestCase; cleanup runs
        // VERIFY_NO_MODEL_COMPLAINTS after every test function.
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }
    void cleanup() { VERIFY_NO_MODEL_COMPLAINTS(); }

    // --- code tables and conversions ---

    void code_tables_data()
    {
        // Each row names a table, its expected length and one entry. The positions are also the
        // raw values used by the other tests. For frequencies, position p is p·10 Hz, so 100 is
        // 1000 Hz. For tone durations, position 0 is no duration, position 1 is 0.10 s and each
        // further position adds 10 ms, up to 1991 = 20.00 s, with 1992 as the open-ended entry.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("headers first") << "headers" << 3 << 0 << "№";
        QTest::newRow("headers last") << "headers" << 3 << 2 << "Длительность";
        // Positions 0 to 3 are the fixed tones and 4 is manual. Elsewhere the file relies on 0 =
        // 1000 Hz, 1 = 700 Hz, 2 = 2100 Hz and 3 = 1400 Hz.
        QTest::newRow("types first") << "types" << 5 << 0 << "1000 Гц";
        QTest::newRow("types fixed last") << "types" << 5 << 3 << "1400 Гц";
        QTest::newRow("types manual") << "types" << 5 << 4 << "Вручную";
        // Fixed signal durations: index 0 reads 1.00 s and index 4 is open-ended. Elsewhere in the
        // file, indexes 1 and 2 read 2.00 s and 3.00 s.
        QTest::newRow("durations first") << "durations" << 5 << 0 << "1.00 сек.";
        QTest::newRow("durations open") << "durations" << 5 << 4 << "фактическое";
        QTest::newRow("frequencies zero") << "frequencies" << 391 << 0 << "0 Гц";
        QTest::newRow("frequencies step") << "frequencies" << 391 << 1 << "10 Гц";
        QTest::newRow("frequencies top") << "frequencies" << 391 << 390 << "3900 Гц";
        QTest::newRow("tone durations none") << "tone durations" << 1993 << 0 << "0.00 сек.";
        QTest::newRow("tone durations shortest") << "tone durations" << 1993 << 1 << "0.10 сек.";
        QTest::newRow("tone durations second") << "tone durations" << 1993 << 91 << "1.00 сек.";
        QTest::newRow("tone durations longest") << "tone durations" << 1993 << 1991 << "20.00 сек.";
        QTest::newRow("tone durations open") << "tone durations" << 1993 << 1992 << "фактическое";
    }

    void code_tables()
    {
        QFETCH(QString, table);
        QFETCH(int, size);
        QFETCH(int, position);
        QFETCH(QString, text);
        _AnalogSignalModel m(&owner);
        // Maps each table name to the model's own list, read straight off a freshly built model,
        // so that one test body checks all five lists.
        const QMap<QString, const QStringList*> tables = {
            {"headers", &m.headers}, {"types", &m.type_names}, {"durations", &m.duration_names},
            {"frequencies", &m.frequency_names}, {"tone durations", &m.tone_duration_names}};
        // A name missing from the map would give a null pointer here; every data row uses one of
        // the five keys.
        const QStringList& list = *tables.value(table);
        QCOMPARE(list.size(), size);
        QCOMPARE(list[position], text);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("expected");
        // A type position past manual falls back to 255. Any stored type outside 0 to 3 (7 as much
        // as 255) reads back as the manual position 4. A duration index past 4 is clamped to the
        // open-ended index 4.
        QTest::newRow("type of position 3") << "type" << 3 << 3;
        QTest::newRow("type of manual position") << "type" << 4 << 255;
        QTest::newRow("type beyond the list") << "type" << 9 << 255;
        QTest::newRow("position of type 2") << "type position" << 2 << 2;
        QTest::newRow("position of 255") << "type position" << 255 << 4;
        QTest::newRow("position of type 7") << "type position" << 7 << 4;
        QTest::newRow("duration index of 3") << "duration index" << 3 << 3;
        QTest::newRow("duration index beyond") << "duration index" << 6 << 4;
        QTest::newRow("position of index 9") << "duration position" << 9 << 4;
        // A position past 390 gives 0 Hz. A stored frequency is rounded down to its 10 Hz step
        // unless it lies past 3900 Hz, in which case it reads as position 0: 3905 gives 390 and
        // 3910 gives 0.
        QTest::newRow("frequency of 100") << "frequency" << 100 << 1000;
        QTest::newRow("frequency of 390") << "frequency" << 390 << 3900;
        QTest::newRow("frequency beyond") << "frequency" << 391 << 0;
        QTest::newRow("position of 1000 Hz") << "frequency position" << 1000 << 100;
        QTest::newRow("position of 3905 Hz") << "frequency position" << 3905 << 390;
        QTest::newRow("position of 3910 Hz") << "frequency position" << 3910 << 0;
        // Position 0 gives 0 ms, and any position p of 1 or more gives 100 + 10·(p−1) ms, so 91
        // gives 1000 and 1991 gives 20000. Position 1992 and anything past it give the open code.
        QTest::newRow("tone duration none") << "tone duration" << 0 << 0;
        QTest::newRow("tone duration shortest") << "tone duration" << 1 << 100;
        QTest::newRow("tone duration 1 s") << "tone duration" << 91 << 1000;
        QTest::newRow("tone duration longest") << "tone duration" << 1991 << 20000;
        QTest::newRow("tone duration open") << "tone duration" << 1992 << 0xFFFF;
        QTest::newRow("tone duration beyond") << "tone duration" << 2500 << 0xFFFF;
        // Reading back, codes from 100 upward round down to their 10 ms step (105 is position 1)
        // and codes 1 to 99 read from 100 ms upward (99 is position 10, or 190 ms). Anything past
        // 20000 reads as open-ended.
        QTest::newRow("position of code 0") << "tone duration position" << 0 << 0;
        QTest::newRow("position of code 1") << "tone duration position" << 1 << 1;
        QTest::newRow("position of code 99") << "tone duration position" << 99 << 10;
        QTest::newRow("position of code 100") << "tone duration position" << 100 << 1;
        QTest::newRow("position of code 105") << "tone duration position" << 105 << 1;
        QTest::newRow("position of code 20000") << "tone duration position" << 20000 << 1991;
        QTest::newRow("position of code 20001") << "tone duration position" << 20001 << 1992;
        QTest::newRow("position of open") << "tone duration position" << 0xFFFF << 1992;
        // duration_ms gives the milliseconds a code counts for in totals, and it agrees with the
        // position reading: code 99 counts as 190 ms and code 109 as 100 ms.
        QTest::newRow("ms of code 1") << "ms" << 1 << 100;
        QTest::newRow("ms of code 99") << "ms" << 99 << 190;
        QTest::newRow("ms of code 100") << "ms" << 100 << 100;
        QTest::newRow("ms of code 109") << "ms" << 109 << 100;
        QTest::newRow("ms of code 20000") << "ms" << 20000 << 20000;
    }

    void conversions()
    {
        QFETCH(QString, conversion);
        QFETCH(int, input);
        QFETCH(int, expected);
        using R = AnalogSignalRow;
        // One lambda per conversion behind a common int(int) shape, each casting to its function's
        // argument type; every data row names a key present in this map.
        const QMap<QString, std::function<int(int)>> f = {
            {"type", [](int v) { return int(R::type_from_position(v)); }},
            {"type position", [](int v) { return R::type_position(quint8(v)); }},
            {"duration index", [](int v) { return int(R::duration_index_from_position(v)); }},
            {"duration position", [](int v) { return R::duration_position(quint8(v)); }},
            {"frequency", [](int v) { return int(R::frequency_code(v)); }},
            {"frequency position", [](int v) { return R::frequency_position(quint16(v)); }},
            {"tone duration", [](int v) { return int(R::tone_duration_code(v)); }},
            {"tone duration position", [](int v) { return R::tone_duration_position(quint16(v)); }},
            {"ms", [](int v) { return R::duration_ms(quint16(v)); }}};
        QCOMPARE(f.value(conversion)(input), expected);
    }

    // --- cells of signals and tones ---

    void new_signal_reads_the_defaults()
    {
        // A model starts empty; add_row appends one default signal under the root, and that
        // insertion is announced once with an invalid parent.
        _AnalogSignalModel m(&owner);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QVERIFY(m.add_row());
        QCOMPARE(inserted.size(), 1);
        QVERIFY(!inserted[0].at(0).value<QModelIndex>().isValid());
        // Column 0 shows the 1-based number. The default signal is type 0 (1000 Hz) with duration
        // index 0 (1.00 s), and raw_value_role returns the type position rather than its text.
        QCOMPARE(m.data(m.index(0, 0)).toString(), QString("1"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("1000 Гц"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("1.00 сек."));
        QCOMPARE(m.data(m.index(0, 1), raw_value_role).toInt(), 0);
        QVERIFY(!m.hasChildren(m.index(0, 0)));
        QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QString("1"));
        // A signal's type cell has no tooltip.
        QVERIFY(!m.data(m.index(0, 1), Qt::ToolTipRole).isValid());
        // The prototype row is a placeholder while a real signal's row is not; signal_row also
        // returns a placeholder for a tone or for the root (see editor_support_answers).
        QVERIFY(m.prototype_row()->placeholder);
        QVERIFY(!m.signal_row(m.index(0, 0))->placeholder);
    }

    void tone_cells_data()
    {
        // Each row sets the second tone of a manual signal to a stored frequency and duration and
        // expects its text and raw position. The first tone is 1000 Hz for 1 s, so the tone under
        // test is row 1 and shows number 2.
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("frequency_text");
        QTest::addColumn<int>("frequency_raw");
        QTest::addColumn<QString>("duration_text");
        QTest::addColumn<int>("duration_raw");
        QTest::newRow("shortest") << 1000 << 100 << "1000 Гц" << 100 << "0.10 сек." << 1;
        QTest::newRow("longest") << 3900 << 20000 << "3900 Гц" << 390 << "20.00 сек." << 1991;
        QTest::newRow("open-ended") << 700 << 0xFFFF << "700 Гц" << 70 << "фактическое" << 1992;
        QTest::newRow("no duration") << 0 << 0 << "0 Гц" << 0 << "0.00 сек." << 0;
        // Stored values off the 10 Hz and 10 ms grids are rounded down: 3905 Hz reads as 3900
        // (position 390) and 1005 ms as 1.00 s (position 91).
        QTest::newRow("rounded down") << 3905 << 1005 << "3900 Гц" << 390 << "1.00 сек." << 91;
        // 3910 Hz lies past the list and reads as 0 Hz; 150 ms is on the grid, at position 6 = 100
        // + 5·10 ms.
        QTest::newRow("frequency beyond the list") << 3910 << 150 << "0 Гц" << 0 << "0.15 сек." << 6;
        // 50 ms lies below the 100 ms floor and reads as position 6, the same 0.15 s as 150 ms.
        QTest::newRow("codes below 100") << 440 << 50 << "440 Гц" << 44 << "0.15 сек." << 6;
    }

    void tone_cells()
    {
        QFETCH(int, frequency);
        QFETCH(int, duration);
        QFETCH(QString, frequency_text);
        QFETCH(int, frequency_raw);
        QFETCH(QString, duration_text);
        QFETCH(int, duration_raw);
        _AnalogSignalModel m(&owner);
        load(m, {manual_record({{1000, 1000}, {quint16(frequency), quint16(duration)}})});
        // Tone indexes are built under column 0 of the signal; sibling keeps that parent while
        // changing the row and the column.
        const QModelIndex tone = m.index(1, 0, m.index(0, 0));
        QCOMPARE(m.data(tone.sibling(1, 0)).toString(), QString("2"));
        QCOMPARE(m.data(tone.sibling(1, 1)).toString(), frequency_text);
        QCOMPARE(m.data(tone.sibling(1, 1), raw_value_role).toInt(), frequency_raw);
        QCOMPARE(m.data(tone.sibling(1, 2)).toString(), duration_text);
        // The edit role of a tone's duration gives the same text as the display role.
        QCOMPARE(m.data(tone.sibling(1, 2), Qt::EditRole).toString(), duration_text);
        QCOMPARE(m.data(tone.sibling(1, 2), raw_value_role).toInt(), duration_raw);
        // Tone cells are selectable and enabled but not editable in the model's own flags.
        QCOMPARE(m.flags(tone.sibling(1, 2)), Qt::ItemFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }

    void signal_totals_data()
    {
        // Each row gives a manual signal's tone durations, the state and sum that
        // total_duration_ms should report, and the text of the total.
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QString>("text");
        QTest::newRow("two tones") << QVector<int>{1000, 500} << 1500 << 1500 << "1.50 сек";
        // An open-ended tone makes the state -1, while the sum still adds up the other tones and
        // the text becomes фактическое.
        QTest::newRow("with an open-ended tone") << QVector<int>{1000, 500, open} << -1 << 1500 << "фактическое";
        QTest::newRow("zero durations skipped") << QVector<int>{0, 2000, 0} << 2000 << 2000 << "2.00 сек";
        // Codes 1 and 99 count as 100 ms and 190 ms, so the total is 290 ms.
        QTest::newRow("codes below 100 from 100 ms") << QVector<int>{1, 99} << 290 << 290 << "0.29 сек";
        // A manual signal without tones totals 0 and reads "0 сек.", with the trailing period that
        // the totals of signals with tones lack.
        QTest::newRow("no tones") << QVector<int>{} << 0 << 0 << "0 сек.";
    }

    void signal_totals()
    {
        QFETCH(QVector<int>, durations);
        QFETCH(int, state);
        QFETCH(int, sum);
        QFETCH(QString, text);
        _AnalogSignalModel m(&owner);
        // A manual record without elements loads as the default signal; make it manual by hand.
        load(m, {durations.isEmpty() ? fixed_record(0, 0) : manual_durations(durations)});
        // A separate AnalogSignalRow built from the model's row and flags, as an editor holds it;
        // element -1 in set_column and column_data addresses the signal itself.
        AnalogSignalRow row(*m.signal_row(m.index(0, 0)), m.row_flags);
        // Type position 4 on this row turns the fixed default into a manual signal without tones.
        if (durations.isEmpty())
            QVERIFY(row.set_column(-1, 1, 4, Qt::EditRole));
        // Starts at -5 so that the test can see total_duration_ms write the sum even when the sum
        // is 0.
        int total = -5;
        QCOMPARE(row.total_duration_ms(total), state);
        QCOMPARE(total, sum);
        // The raw role of column 2 gives the same text as the display role, not a number.
        QCOMPARE(row.column_data(-1, 2, Qt::DisplayRole, 0).toString(), text);
        QCOMPARE(row.column_data(-1, 2, raw_value_role, 0).toString(), text);
    }

    // Choosing a type in the editor's copy: the shape the signal takes.
    void type_choice_reshapes_the_signal_data()
    {
        // Each row starts from a fixed type 0 signal or from a manual signal with tones of 1, 2
        // and 3 s, sets its duration index and picks a type position. It then expects the reshaped
        // codes and the text and flags of the duration cell.
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("duration_index");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("frequencies");
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<QString>("duration_text");
        QTest::addColumn<int>("duration_flags");
        // A fixed signal's duration cell is selectable and enabled. A manual signal's total is
        // computed, so its duration cell lacks ItemIsEnabled but keeps ItemIsEditable.
        const int shown = int(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const int computed = int(Qt::ItemIsSelectable | Qt::ItemIsEditable);
        // Turning a fixed signal manual drops its single fixed entry, leaving no tones and a total
        // of "0 сек.".
        QTest::newRow("fixed to manual: no tones") << false << 1 << 4 << 255 << QVector<int>{} << QVector<int>{}
                                                   << "0 сек." << computed;
        // A fixed signal keeps its duration index (2, or 3.00 s) and takes the frequency of the
        // new type, 1400 Hz for position 3.
        QTest::newRow("fixed to another tone") << false << 2 << 3 << 3 << QVector<int>{1400} << QVector<int>{2}
                                               << "3.00 сек." << shown;
        QTest::newRow("same fixed tone") << false << 2 << 0 << 0 << QVector<int>{1000} << QVector<int>{2}
                                         << "3.00 сек." << shown;
        // A manual signal made fixed takes the record's duration index (here 0) as its single
        // duration entry; index 4 becomes the open code.
        QTest::newRow("manual to 2100 Hz") << true << 0 << 2 << 2 << QVector<int>{2100} << QVector<int>{0}
                                           << "1.00 сек." << shown;
        QTest::newRow("manual to 2100 Hz, open duration index")
            << true << 4 << 2 << 2 << QVector<int>{2100} << QVector<int>{open} << "фактическое" << shown;
        // Choosing manual again keeps all three tones, which total 6.00 s.
        QTest::newRow("manual stays manual") << true << 0 << 4 << 255 << QVector<int>{500, 600, 700}
                                             << QVector<int>{1000, 2000, 3000} << "6.00 сек" << computed;
    }

    void type_choice_reshapes_the_signal()
    {
        QFETCH(bool, manual);
        QFETCH(int, duration_index);
        QFETCH(int, choice);
        QFETCH(int, type);
        QFETCH(QVector<int>, frequencies);
        QFETCH(QVector<int>, durations);
        QFETCH(QString, duration_text);
        QFETCH(int, duration_flags);
        _AnalogSignalModel m(&owner);
        // fixed_record's own duration index is overwritten on the next line, so both branches use
        // the row's duration_index.
        AnalogSignalRecord record =
            manual ? manual_durations({1000, 2000, 3000}) : fixed_record(0, quint8(duration_index));
        record.duration_index = quint8(duration_index);
        load(m, {record});
        AnalogSignalRow row(*m.signal_row(m.index(0, 0)), m.row_flags);
        QVERIFY(row.set_column(-1, 1, choice, Qt::EditRole));
        QCOMPARE(int(row.type), type);
        QCOMPARE(frequencies_of(row), frequencies);
        QCOMPARE(durations_of(row), durations);
        QCOMPARE(row.column_data(-1, 2, Qt::DisplayRole, 0).toString(), duration_text);
        // Column 1 stays selectable and enabled whichever type is chosen.
        QCOMPARE(int(row.column_flags(-1, 2)), duration_flags);
        QCOMPARE(int(row.column_flags(-1, 1)), int(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }

    void cell_writes_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("duration");
        // Writing a fixed signal's duration stores the chosen index itself (3, or the open code
        // for 4) and leaves the frequency at 1000 Hz.
        QTest::newRow("fixed duration") << false << -1 << 2 << 3 << true << 1000 << 3;
        QTest::newRow("fixed duration open") << false << -1 << 2 << 4 << true << 1000 << int(open);
        // A manual signal's duration is its computed total, so the write is refused and the first
        // tone keeps 500 Hz and 1000 ms.
        QTest::newRow("manual signal duration refused") << true << -1 << 2 << 1 << false << 500 << 1000;
        // Tone writes take positions: 44 gives 440 Hz, 391 gives 0 Hz, 1992 gives the open code, 0
        // gives 0 and 11 gives 200 ms.
        QTest::newRow("tone frequency") << true << 0 << 1 << 44 << true << 440 << 1000;
        QTest::newRow("tone frequency beyond") << true << 0 << 1 << 391 << true << 0 << 1000;
        QTest::newRow("tone duration open") << true << 0 << 2 << 1992 << true << 500 << int(open);
        QTest::newRow("tone duration none") << true << 0 << 2 << 0 << true << 500 << 0;
        QTest::newRow("tone duration 0.20 s") << true << 0 << 2 << 11 << true << 500 << 200;
        // Each refusal leaves the row as it was: a fixed signal has no tones, element 3 lies past
        // a signal of three tones, and column 0 holds the number.
        QTest::newRow("tone of a fixed signal refused") << false << 0 << 2 << 11 << false << 1000 << 0;
        QTest::newRow("tone past the last refused") << true << 3 << 1 << 11 << false << 500 << 1000;
        QTest::newRow("number column refused") << true << -1 << 0 << 7 << false << 500 << 1000;
    }

    void cell_writes()
    {
        QFETCH(bool, manual);
        QFETCH(int, element);
        QFETCH(int, column);
        QFETCH(int, value);
        QFETCH(bool, taken);
        QFETCH(int, frequency);
        QFETCH(int, duration);
        _AnalogSignalModel m(&owner);
        load(m, {manual ? manual_durations({1000, 2000, 3000}) : fixed_record(0, 0)});
        AnalogSignalRow row(*m.signal_row(m.index(0, 0)), m.row_flags);
        QCOMPARE(row.set_column(element, column, value, Qt::EditRole), taken);
        QCOMPARE(int(row.frequency_codes[0]), frequency);
        QCOMPARE(int(row.duration_codes[0]), duration);
        // The same write in raw_value_role is refused for every row of this table.
        QVERIFY(!row.set_column(element, column, value, raw_value_role));
    }

    // --- the tree ---

    void tree_indexes_data()
    {
        // parent: signal row (-1 the root), its column, tone position under it (-1 the signal)
        QTest::addColumn<int>("parent_signal");
        // Taken together, the first three columns pick the parent index: the root, a signal cell
        // in any column, or a tone under a signal.
        QTest::addColumn<int>("parent_column");
        QTest::addColumn<int>("parent_tone");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("parent_row"); // row of the result's parent, -1 none
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("children");
        // The signals loaded are: 0 fixed, 1 manual with three tones, and 2 manual with its only
        // tone removed. Indexes past the last row or column, or with a negative row, are invalid,
        // and only a signal with tones has children.
        QTest::newRow("fixed signal") << -1 << 0 << -1 << 0 << 0 << true << -1 << 0 << false;
        QTest::newRow("manual signal") << -1 << 0 << -1 << 1 << 0 << true << -1 << 3 << true;
        QTest::newRow("manual signal, column 1") << -1 << 0 << -1 << 1 << 1 << true << -1 << 3 << true;
        QTest::newRow("manual signal, column 2") << -1 << 0 << -1 << 1 << 2 << true << -1 << 3 << true;
        QTest::newRow("manual signal without tones") << -1 << 0 << -1 << 2 << 0 << true << -1 << 0 << false;
        QTest::newRow("past the last signal") << -1 << 0 << -1 << 3 << 0 << false << -1 << 0 << false;
        QTest::newRow("column 3") << -1 << 0 << -1 << 0 << 3 << false << -1 << 0 << false;
        QTest::newRow("negative row") << -1 << 0 << -1 << -1 << 0 << false << -1 << 0 << false;
        // Tone rows are valid under columns 0, 1 and 2 of their signal, and in each case the
        // parent reported is column 0 of the signal with internal id 0.
        QTest::newRow("tone under column 0") << 1 << 0 << -1 << 2 << 1 << true << 1 << 0 << false;
        QTest::newRow("tone under column 1") << 1 << 1 << -1 << 0 << 0 << true << 1 << 0 << false;
        QTest::newRow("tone under column 2") << 1 << 2 << -1 << 2 << 2 << true << 1 << 0 << false;
        QTest::newRow("past the last tone") << 1 << 0 << -1 << 3 << 0 << false << -1 << 0 << false;
        QTest::newRow("tone column 3") << 1 << 0 << -1 << 0 << 3 << false << -1 << 0 << false;
        // Fixed signals, tones and a manual signal without tones have no children, so any index
        // asked for below them is invalid.
        QTest::newRow("under a fixed signal") << 0 << 0 << -1 << 0 << 0 << false << -1 << 0 << false;
        QTest::newRow("under a tone") << 1 << 0 << 0 << 0 << 0 << false << -1 << 0 << false;
        QTest::newRow("under an empty manual signal") << 2 << 0 << -1 << 0 << 0 << false << -1 << 0 << false;
    }

    void tree_indexes()
    {
        QFETCH(int, parent_signal);
        QFETCH(int, parent_column);
        QFETCH(int, parent_tone);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, valid);
        QFETCH(int, parent_row);
        QFETCH(int, rows);
        QFETCH(bool, children);
        _AnalogSignalModel m(&owner);
        // Loaded with one tone and emptied through remove_tone_element, because a record without
        // elements would load as the fixed default.
        AnalogSignalRecord empty_manual = manual_durations({1000});
        load(m, {fixed_record(0, 1), manual_durations({1000, 2000, 3000}), empty_manual});
        // The third signal: manual, its only tone removed.
        QVERIFY(m.remove_tone_element(m.index(0, 0, m.index(2, 0))));
        QCOMPARE(m.rowCount(), 3);

        QModelIndex parent;
        if (parent_signal >= 0) {
            parent = m.index(parent_signal, parent_column);
            if (parent_tone >= 0)
                parent = m.index(parent_tone, 0, parent);
            QVERIFY(parent.isValid());
        }
        // When the result is invalid, its parent is expected to be invalid as well, and rowCount
        // treats the index as the root and gives the 3 signals.
        const QModelIndex i = m.index(row, column, parent);
        QCOMPARE(i.isValid(), valid);
        QCOMPARE(m.parent(i).isValid(), parent_row >= 0);
        if (parent_row >= 0) {
            QCOMPARE(m.parent(i).row(), parent_row);
            QCOMPARE(m.parent(i).column(), 0);
            QCOMPARE(m.parent(i).internalId(), quintptr(0));
            QVERIFY(m.data(i).isValid());
        }
        QCOMPARE(m.rowCount(i), valid ? rows : 3); // the invalid index is the root
        if (valid)
            QCOMPARE(m.hasChildren(i), children);
        // Three columns are reported for the root, for signals and for tones alike.
        QCOMPARE(m.columnCount(i), 3);
    }

    // Indexes made by a second model with identical content must not be read as cells of the first
    // model, whatever their row and column.
    void indexes_of_another_model_name_nothing()
    {
        _AnalogSignalModel m(&owner), other(&owner);
        load(m, {manual_durations({1000, 2000})});
        load(other, {manual_durations({1000, 2000})});
        const QModelIndex foreign = other.index(0, 1, other.index(0, 0));
        QVERIFY(!m.data(foreign).isValid());
        // For a foreign index, flags fall back to the model's row_flags.
        QCOMPARE(m.flags(foreign), m.row_flags);
        QCOMPARE(m.rowCount(other.index(0, 0)), 0);
        QVERIFY(!m.index(0, 0, other.index(0, 0)).isValid());
        QModelIndex signal;
        QCOMPARE(m.index_level(foreign, signal), -1);
        QVERIFY(m.signal_row(other.index(0, 0))->placeholder);
        QVERIFY(!m.remove_row(other.index(0, 0)));
        QVERIFY(!m.insertRows(0, 1, other.index(0, 0)));
        // None of the foreign calls touched the first model's tones.
        QCOMPARE(m.rowCount(m.index(0, 0)), 2);
    }

    // Covers the questions an item editor asks: which level an index is on, which signal lies
    // behind it, how many tones that signal has, and whether a value may be written there.
    void editor_support_answers()
    {
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(2, 1), manual_durations({1000, 2000})});
        QModelIndex signal;
        // A signal cell is level 0 and returns itself, column included, as the signal index; a
        // tone is level 1 and returns column 0 of its signal.
        QCOMPARE(m.index_level(m.index(0, 2), signal), 0);
        QCOMPARE(signal, m.index(0, 2));
        const QModelIndex tone = m.index(1, 2, m.index(1, 1));
        QCOMPARE(m.index_level(tone, signal), 1);
        QCOMPARE(signal, m.index(1, 0));
        QCOMPARE(m.index_level(QModelIndex(), signal), -1);

        // tone_element_count returns the tone count of the index's signal and sets manual and
        // on_tone. For an invalid index it returns 0 and leaves both flags untouched, hence the
        // values preset before the call.
        bool manual = true, on_tone = true;
        QCOMPARE(m.tone_element_count(m.index(0, 0), manual, on_tone), 0);
        QVERIFY(!manual && !on_tone);
        QCOMPARE(m.tone_element_count(tone, manual, on_tone), 2);
        QVERIFY(manual && on_tone);
        manual = false;
        QCOMPARE(m.tone_element_count(m.index(5, 0), manual, on_tone), 0);
        QVERIFY(!manual && on_tone); // left as they were

        // Every column of a signal leads to the same row object; a tone index and the root lead to
        // the placeholder.
        QCOMPARE(m.signal_row(m.index(1, 0)).data(), m.signal_row(m.index(1, 2)).data());
        QVERIFY(m.signal_row(tone)->placeholder);
        QVERIFY(m.signal_row(QModelIndex())->placeholder);
        // validate_value accepts a null value on an existing tone and rejects the index of a third
        // tone, which does not exist.
        QVERIFY(m.validate_value(tone, QVariant(), Qt::EditRole));
        QVERIFY(!m.validate_value(m.index(2, 0, m.index(1, 0)), QVariant(), Qt::EditRole));

        // setup_table_view attaches this model to the view it is given.
        QTreeView view;
        m.setup_table_view(&view);
        QCOMPARE(view.model(), &m);
    }

    void index_in_range_data()
    {
        // cells as (signal, tone or -1, column)
        QTest::addColumn<QVector<int>>("index");
        // Each vector names a cell; the test asks whether the first cell lies inside the
        // dataChanged-style range spanned by the other two.
        QTest::addColumn<QVector<int>>("top_left");
        QTest::addColumn<QVector<int>>("bottom_right");
        QTest::addColumn<bool>("covered");
        // The range of signal rows 2 to 3 covers tone 1 of signal 3, but a range over signal 3's
        // own three cells does not.
        QTest::newRow("signal rows 2..3 cover a tone of 3") << QVector<int>{3, 1, 0} << QVector<int>{2, -1, 0}
                                                            << QVector<int>{3, -1, 2} << true;
        QTest::newRow("signal 3's own cells miss its tones") << QVector<int>{3, 1, 0} << QVector<int>{3, -1, 0}
                                                             << QVector<int>{3, -1, 2} << false;
        QTest::newRow("signal 3's own cells cover it") << QVector<int>{3, -1, 1} << QVector<int>{3, -1, 0}
                                                       << QVector<int>{3, -1, 0} << true;
        // A range of tone cells covers the signal they belong to, and it covers a tone that lies
        // inside its span of tone rows.
        QTest::newRow("tone cells cover their signal") << QVector<int>{3, -1, 0} << QVector<int>{3, 2, 0}
                                                       << QVector<int>{3, 2, 2} << true;
        QTest::newRow("tone inside a tone range") << QVector<int>{3, 1, 0} << QVector<int>{3, 0, 0}
                                                  << QVector<int>{3, 2, 2} << true;
        QTest::newRow("tone outside a tone range") << QVector<int>{3, 2, 0} << QVector<int>{3, 0, 0}
                                                   << QVector<int>{3, 1, 2} << false;
        QTest::newRow("tones of another signal") << QVector<int>{1, 0, 0} << QVector<int>{3, 0, 0}
                                                 << QVector<int>{3, 2, 2} << false;
        // Signal 0 lies above rows 1 to 3, and a corner at row 9 does not exist, so neither case
        // is covered.
        QTest::newRow("signal above the range") << QVector<int>{0, -1, 0} << QVector<int>{1, -1, 0}
                                                << QVector<int>{3, -1, 0} << false;
        QTest::newRow("invalid corner") << QVector<int>{3, -1, 0} << QVector<int>{9, -1, 0}
                                        << QVector<int>{3, -1, 0} << false;
    }

    void index_in_range()
    {
        QFETCH(QVector<int>, index);
        QFETCH(QVector<int>, top_left);
        QFETCH(QVector<int>, bottom_right);
        QFETCH(bool, covered);
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), manual_durations({1000, 2000}), fixed_record(1, 1),
                 manual_durations({1000, 2000, 3000})});
        // A tone entry of -1 names the signal cell itself; otherwise the tone index is built under
        // column 0 of its signal.
        auto cell = [&m](const QVector<int>& c) {
            return c[1] < 0 ? m.index(c[0], c[2]) : m.index(c[1], c[2], m.index(c[0], 0));
        };
        QCOMPARE(m.index_in_range(cell(index), cell(top_left), cell(bottom_right)), covered);
    }

    // --- list operations ---

    void signals_through_the_tester()
    {
        // Only fixed signals are loaded, so the tester sees a flat list.
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), fixed_record(1, 2)});
        // The tester takes the number column for data that stays with its row, so removals under
        // it take the last signal; one in the middle is checked by hand below.
        QAbstractItemModelTester* tester = ModelComplaints::attach(&m);
        SignalLog log(&m);
        // Adding and copying both append at the end: the copy of signal 1 lands at row 3 and the
        // copy of signal 0 at row 4, whatever row they were copied from.
        QVERIFY(m.add_row());
        m.create_copy(m.index(1, 2));
        m.create_copy(m.index(0, 0));
        QCOMPARE(m.rowCount(), 5);
        // The copy carries signal 1's type 1 (700 Hz), its duration index 2 (3.00 s) and the
        // model's row flags.
        QCOMPARE(m.data(m.index(3, 1)).toString(), QString("700 Гц"));
        QCOMPARE(m.data(m.index(3, 2)).toString(), QString("3.00 сек."));
        QCOMPARE(m.flags(m.index(3, 0)), m.row_flags);
        // Any column of a signal names its row for removal.
        QVERIFY(m.remove_row(m.index(4, 1)));
        QCOMPARE(log.events, QStringList({"rowsInserted - 2..2", "rowsInserted - 3..3", "rowsInserted - 4..4",
                                          "rowsRemoved - 4..4"}));

        // A signal turned manual without tones still has no children.
        AnalogSignalRow copy(*m.signal_row(m.index(0, 0)), m.row_flags);
        QVERIFY(copy.set_column(-1, 1, 4, Qt::EditRole));
        // The new type reaches the model through set_row_values from a row made manual, and no
        // tone rows come with it.
        m.set_row_values(m.index(0, 0), QSharedPointer<AnalogSignalRow>::create(copy));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("Вручную"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("0 сек."));
        QCOMPARE(m.rowCount(m.index(0, 0)), 0);

        // Up to 16 signals; the 17th changes nothing and still reports success.
        while (m.rowCount() < 16)
            QVERIFY(m.add_row());
        log.events.clear();
        // At 16 signals, add_row and insertRows still return true and create_copy adds nothing;
        // none of them inserts or announces a row.
        QVERIFY(m.add_row());
        QVERIFY(m.insertRows(0, 3));
        m.create_copy(m.index(2, 0));
        QCOMPARE(m.rowCount(), 16);
        QVERIFY(log.events.isEmpty());

        // Nothing to remove: false, nothing announced.
        QVERIFY(!m.removeRows(16, 1));
        QVERIFY(!m.remove_row(QModelIndex()));
        // removeRows cuts the count down to the signals that exist: asking for 9 rows from row 14
        // of 16 removes rows 14 and 15, announced as one range.
        QVERIFY(m.removeRows(14, 9));
        QCOMPARE(log.events, QStringList({"rowsRemoved - 14..15"}));

        // Signals behind a removed one move up and take the next numbers.
        delete tester;
        log.events.clear();
        // Once the tester is gone, a removal at the top: row 0 goes, and the former row 1, the 700
        // Hz signal, now shows number 1.
        QVERIFY(m.remove_row(m.index(0, 2)));
        QCOMPARE(log.events, QStringList({"rowsRemoved - 0..0"}));
        QCOMPARE(m.data(m.index(0, 0)).toString(), QString("1"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("700 Гц"));
        QCOMPARE(m.rowCount(), 13);
        // Vertical headers are 1-based numbers for existing rows and invalid past the last row, so
        // 13 signals give headers 1 to 13.
        QCOMPARE(m.headerData(12, Qt::Vertical).toString(), QString("13"));
        QVERIFY(!m.headerData(13, Qt::Vertical).isValid());
    }

    void tone_rows_are_announced_under_their_signal()
    {
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), manual_durations({1000, 2000})});
        SignalLog log(&m);
        const QModelIndex manual = m.index(1, 0);
        // Each of these index forms names the manual signal: a signal cell in column 2, a tone in
        // column 1 and a tone in column 2. New and copied tones are appended at the end whichever
        // tone was named.
        m.add_tone_element(m.index(1, 2));
        m.copy_tone_element(m.index(0, 1, manual));
        QVERIFY(m.remove_tone_element(m.index(1, 0, manual)));
        m.add_tone_element(m.index(0, 2, manual));
        // Each followed by the signal's own row, which shows their total.
        QCOMPARE(log.events, QStringList({"rowsInserted 1,0 2..2", "dataChanged 1,0 1,2", "rowsInserted 1,0 3..3",
                                          "dataChanged 1,0 1,2", "rowsRemoved 1,0 1..1", "dataChanged 1,0 1,2",
                                          "rowsInserted 1,0 3..3", "dataChanged 1,0 1,2"}));
        // Traced: 500/1000 and 600/2000 are loaded; the first add appends 1000 Hz for 1 s; the
        // copy of tone 0 appends 500/1000; the removal drops 600/2000; the last add appends
        // 1000/1000.
        QCOMPARE(frequencies_of(*m.signal_row(manual)), QVector<int>({500, 1000, 500, 1000}));
        QCOMPARE(durations_of(*m.signal_row(manual)), QVector<int>({1000, 1000, 1000, 1000}));

        // Nothing happens to fixed signals, signal indexes given as tones, or tones past the end.
        log.events.clear();
        // None of the refused calls below shows a warning.
        MessageCapture capture;
        // A fixed signal takes no tone, copy_tone_element ignores a signal index and
        // remove_tone_element refuses one. insertRows under a fixed signal and removeRows past the
        // last tone return false, while inserting zero rows returns true and announces nothing.
        m.add_tone_element(m.index(0, 0));
        m.copy_tone_element(manual);
        QVERIFY(!m.remove_tone_element(manual));
        QVERIFY(!m.insertRows(0, 1, m.index(0, 0)));
        QVERIFY(!m.removeRows(4, 1, manual));
        QVERIFY(m.insertRows(0, 0, manual));
        QVERIFY(log.events.isEmpty());
        QVERIFY(capture.messages.isEmpty());

        // Removing the signal of a tone removes the whole signal.
        QVERIFY(m.remove_row(m.index(2, 1, manual)));
        // The removal is announced under the root as row 1, with no separate removal of its tones.
        QCOMPARE(log.events, QStringList({"rowsRemoved - 1..1"}));
        QCOMPARE(m.rowCount(), 1);
    }

    void sixteen_tones_at_most()
    {
        // Fifteen tones of 1 s use 15 s, so here only the count limits new tones, never the time.
        _AnalogSignalModel m(&owner);
        load(m, {manual_durations(QVector<int>(15, 1000))});
        const QModelIndex signal = m.index(0, 0);
        MessageCapture capture;
        // Four tones are asked for and one fits: the call succeeds, adds that one row and shows no
        // message.
        QVERIFY(m.insertRows(15, 4, signal)); // cut to what fits
        QCOMPARE(m.rowCount(signal), 16);
        QVERIFY(capture.messages.isEmpty());
        SignalLog log(&m);
        // At 16 tones, add_tone_element and copy_tone_element change and announce nothing, and
        // insertRows returns false. Each of the three calls shows the same warning, with owner as
        // its parent.
        m.add_tone_element(signal);
        m.copy_tone_element(m.index(3, 0, signal));
        QVERIFY(!m.insertRows(0, 1, signal));
        QCOMPARE(m.rowCount(signal), 16);
        QVERIFY(log.events.isEmpty());
        const QString limit = "Достигнуто максимальное количество сигналов";
        QCOMPARE(capture.texts(), QStringList({limit, limit, limit}));
        QCOMPARE(capture.titles(), QStringList({"Ошибка", "Ошибка", "Ошибка"}));
        QCOMPARE(capture.messages[0].kind, MessageKind::Warning);
        QCOMPARE(capture.messages[0].parent, &owner);
    }

    // New tones get 1000 Hz and up to a second of the time still free (in 10 ms steps, more than
    // 100 ms of it); with an open-ended tone they get nothing.
    void new_tones_take_the_time_left_data()
    {
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<int>>("frequencies");
        QTest::addColumn<QVector<int>>("new_durations");
        // 59 s used leaves 1 s, enough for a full new tone. 59.88 s used leaves 120 ms, which is
        // over 100 ms and becomes the new tone's duration.
        QTest::newRow("59 s used") << QVector<int>{20000, 20000, 19000} << 1 << QVector<int>{1000} << QVector<int>{1000};
        QTest::newRow("59.88 s used") << QVector<int>{20000, 20000, 19880} << 1 << QVector<int>{1000} << QVector<int>{120};
        // 50 ms and 100 ms left are not more than 100 ms, so the new tone gets frequency 0 and
        // duration 0.
        QTest::newRow("50 ms left") << QVector<int>{20000, 20000, 19950} << 1 << QVector<int>{0} << QVector<int>{0};
        QTest::newRow("100 ms left") << QVector<int>{20000, 20000, 19900} << 1 << QVector<int>{0} << QVector<int>{0};
        // An open-ended tone leaves no time to hand out, so the new tone is silent.
        QTest::newRow("open-ended tone") << QVector<int>{1000, open} << 1 << QVector<int>{0} << QVector<int>{0};
        // An empty signal has the whole minute free.
        QTest::newRow("empty signal") << QVector<int>{} << 1 << QVector<int>{1000} << QVector<int>{1000};
        // Tones asked for together take the time in order: 1.5 s left gives 1000 ms and then 500
        // ms, and 0.5 s left gives 500 ms followed by two silent tones.
        QTest::newRow("two new, 1.5 s left") << QVector<int>{20000, 20000, 18500} << 2 << QVector<int>{1000, 1000}
                                             << QVector<int>{1000, 500};
        QTest::newRow("three new, 0.5 s left") << QVector<int>{20000, 20000, 19500} << 3
                                               << QVector<int>{1000, 0, 0} << QVector<int>{500, 0, 0};
    }

    void new_tones_take_the_time_left()
    {
        QFETCH(QVector<int>, durations);
        QFETCH(int, count);
        QFETCH(QVector<int>, frequencies);
        QFETCH(QVector<int>, new_durations);
        _AnalogSignalModel m(&owner);
        // An empty list needs one tone loaded and then removed, because a record without elements
        // loads as a fixed signal.
        load(m, {manual_durations(durations.isEmpty() ? QVector<int>{1000} : durations)});
        const QModelIndex signal = m.index(0, 0);
        if (durations.isEmpty())
            QVERIFY(m.remove_tone_element(m.index(0, 0, signal)));
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        const int n = durations.size();
        // A single tone goes through add_tone_element, named by column 1 of the last tone or by
        // the signal itself when the signal is empty; more tones go through insertRows at the end.
        if (count == 1)
            m.add_tone_element(n ? m.index(n - 1, 1, signal) : signal);
        else
            QVERIFY(m.insertRows(n, count, signal));
        // Either path announces one insertion, covering rows n to n+count−1.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), n);
        QCOMPARE(inserted[0].at(2).toInt(), n + count - 1);
        const AnalogSignalRow& row = *m.signal_row(signal);
        QCOMPARE(frequencies_of(row).mid(n), frequencies);
        QCOMPARE(durations_of(row).mid(n), new_durations);
        // The existing tones keep their durations.
        QCOMPARE(durations_of(row).mid(0, n), durations);
    }

    // A copied tone goes to the end of its signal with its frequency and as much of its duration as
    // the time left allows.
    void copied_tones_take_the_time_left_data()
    {
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("duration");
        // 1500 + 20000 + 20000 + 17500 = 59000 ms, so the copy of the 1.5 s tone 0 is cut to 1000
        // ms and keeps its 500 Hz.
        QTest::newRow("1.5 s tone, 1 s left") << QVector<int>{1500, 20000, 20000, 17500} << 0 << 500 << 1000;
        QTest::newRow("room for all of it") << QVector<int>{1500, 2000, 3000} << 0 << 500 << 1500;
        // The copy of tone 1 keeps its 600 Hz and 2 s and still goes last, at row 3.
        QTest::newRow("middle tone to the end") << QVector<int>{1500, 2000, 3000} << 1 << 600 << 2000;
        // With only 50 ms left, or with an open-ended tone in the signal, the copy gets frequency
        // 0 and duration 0.
        QTest::newRow("50 ms left") << QVector<int>{20000, 20000, 19950} << 2 << 0 << 0;
        QTest::newRow("open-ended tone in the signal") << QVector<int>{1500, open} << 0 << 0 << 0;
    }

    void copied_tones_take_the_time_left()
    {
        QFETCH(QVector<int>, durations);
        QFETCH(int, source);
        QFETCH(int, frequency);
        QFETCH(int, duration);
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), manual_durations(durations)});
        const QModelIndex signal = m.index(1, 0);
        SignalLog log(&m);
        // The copy is named by column 2 of the source tone. Signal 1 sits behind the fixed signal
        // 0, so announcements carry a non-zero parent row.
        m.copy_tone_element(m.index(source, 2, signal));
        const int n = durations.size();
        // The new row is announced first, then the signal's own three cells.
        QCOMPARE(log.events, QStringList({QString("rowsInserted 1,0 %1..%1").arg(n), "dataChanged 1,0 1,2"}));
        const AnalogSignalRow& row = *m.signal_row(signal);
        QCOMPARE(row.element_count(), n + 1);
        QCOMPARE(int(row.frequency_codes[n]), frequency);
        QCOMPARE(int(row.duration_codes[n]), duration);
        QCOMPARE(durations_of(row).mid(0, n), durations);
    }

    // --- an editor's Apply ---

    void applying_a_signal_data()
    {
        // Each row loads a 1400 Hz fixed signal at row 0 and, at row 1, either a fixed type 0
        // signal with index 1 or a manual signal of three tones. A row built from signal 1 gets a
        // type choice and a duration choice and is applied through column 1.
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("type_choice");
        QTest::addColumn<int>("duration_choice");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("frequencies");
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("tone_rows");
        // Fixed to manual: no tones, and the duration choice is dropped because a manual signal
        // refuses that write.
        QTest::newRow("fixed to manual") << false << 4 << 0 << 255 << QVector<int>{} << QVector<int>{} << 0;
        // Fixed stays fixed: type 1 gives 700 Hz and the chosen index 3 is stored; duration choice
        // 4 stores the open code.
        QTest::newRow("fixed tone and duration") << false << 1 << 3 << 1 << QVector<int>{700} << QVector<int>{3} << 0;
        QTest::newRow("fixed, open duration") << false << 0 << 4 << 0 << QVector<int>{1000} << QVector<int>{open} << 0;
        // Manual made fixed: type 2 gives 2100 Hz, the duration choice 0 is stored and all three
        // tone rows go.
        QTest::newRow("manual to 2100 Hz") << true << 2 << 0 << 2 << QVector<int>{2100} << QVector<int>{0} << 0;
        QTest::newRow("manual kept") << true << 4 << 2 << 255 << QVector<int>{500, 600, 700}
                                     << QVector<int>{1000, 2000, 3000} << 3;
    }

    void applying_a_signal()
    {
        QFETCH(bool, manual);
        QFETCH(int, type_choice);
        QFETCH(int, duration_choice);
        QFETCH(int, type);
        QFETCH(QVector<int>, frequencies);
        QFETCH(QVector<int>, durations);
        QFETCH(int, tone_rows);
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(3, 1), manual ? manual_durations({1000, 2000, 3000}) : fixed_record(0, 1)});
        const QModelIndex signal = m.index(1, 0);
        // Held across the apply to see whether the third tone row survives it.
        const QPersistentModelIndex last_tone = m.index(2, 0, signal);
        auto copy = QSharedPointer<AnalogSignalRow>::create(*m.signal_row(signal), m.row_flags);
        copy->set_column(-1, 1, type_choice, Qt::EditRole);
        copy->set_column(-1, 2, duration_choice, Qt::EditRole);
        SignalLog log(&m);
        // The signal is named by its column 1. The apply is wrapped in a layout change that
        // announces each of the signal's three cells separately.
        m.set_row_values(signal.sibling(1, 1), copy);
        QCOMPARE(log.events, QStringList({"layoutAboutToBeChanged", "dataChanged 1,0 1,0", "dataChanged 1,1 1,1",
                                          "dataChanged 1,2 1,2", "layoutChanged"}));
        const AnalogSignalRow& row = *m.signal_row(signal);
        QCOMPARE(int(row.type), type);
        QCOMPARE(frequencies_of(row), frequencies);
        QCOMPARE(durations_of(row), durations);
        QCOMPARE(m.rowCount(signal), tone_rows);
        // A view's hold on a tone row that went away is let go.
        QCOMPARE(last_tone.isValid(), tone_rows == 3);
        // Signal 0, type 3 at 1400 Hz, is left as it was.
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("1400 Гц"));
    }

    void applying_a_tone_data()
    {
        // Each row edits one tone of a manual signal in a separate row: frequency position 44 (440
        // Hz) and a duration position. The row is applied through the tone's column 1, and the
        // test expects all durations after the 60 s rule.
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("duration_choice");
        QTest::addColumn<QVector<int>>("expected");
        QTest::addColumn<int>("frequency"); // of the edited tone afterwards
        // 0.5 s raised to position 191, or 2 s, makes 3 s in all and is taken as it is.
        QTest::newRow("within a minute") << QVector<int>{1000, 500} << 1 << 191 << QVector<int>{1000, 2000} << 440;
        // Raising 4 s to 5 s makes exactly 60000 ms, which is allowed.
        QTest::newRow("up to exactly a minute") << QVector<int>{20000, 20000, 15000, 4000} << 3 << 491
                                                << QVector<int>{20000, 20000, 15000, 5000} << 440;
        // Position 591 is 6 s, which would make 61 s, so the old 5000 ms comes back while the
        // frequency change stays.
        QTest::newRow("past a minute: the larger code goes back")
            << QVector<int>{20000, 20000, 15000, 5000} << 3 << 591 << QVector<int>{20000, 20000, 15000, 5000} << 440;
        // A tone of no duration raised to 1 s goes over the minute, so it returns to 0 and its
        // frequency goes to 0 with it.
        QTest::newRow("past a minute from no duration: tone silenced")
            << QVector<int>{20000, 20000, 20000, 0} << 3 << 91 << QVector<int>{20000, 20000, 20000, 0} << 0;
        // The signal is already at 65 s, and cutting tone 1 to 19 s still leaves 64 s, so the last
        // tone gives up the 4 s over: 5000 becomes 1000.
        QTest::newRow("over a minute, shortened: trimmed from the last")
            << QVector<int>{20000, 20000, 20000, 5000} << 1 << 1891 << QVector<int>{20000, 19000, 20000, 1000} << 440;
        // Position 1991 keeps tone 1 at 20 s, and the signal is left at 65 s untouched.
        QTest::newRow("over a minute, frequency only: left alone")
            << QVector<int>{20000, 20000, 20000, 5000} << 1 << 1991 << QVector<int>{20000, 20000, 20000, 5000} << 440;
        // With an open-ended tone first, raising the last tone to 6 s is undone as well.
        QTest::newRow("open-ended before: the old code goes back")
            << QVector<int>{open, 20000, 20000, 20000, 5000} << 4 << 591
            << QVector<int>{open, 20000, 20000, 20000, 5000} << 440;
        // The last tone made open-ended stays open-ended, and the other tones are not shortened
        // even though they add up to 63 s.
        QTest::newRow("made open-ended past a minute")
            << QVector<int>{20000, 20000, 20000, 3000, 3000} << 4 << 1992
            << QVector<int>{20000, 20000, 20000, 3000, open} << 440;
    }

    void applying_a_tone()
    {
        QFETCH(QVector<int>, durations);
        QFETCH(int, position);
        QFETCH(int, duration_choice);
        QFETCH(QVector<int>, expected);
        QFETCH(int, frequency);
        _AnalogSignalModel m(&owner);
        load(m, {manual_durations(durations)});
        const QModelIndex signal = m.index(0, 0);
        auto copy = QSharedPointer<AnalogSignalRow>::create(*m.signal_row(signal), m.row_flags);
        // Both writes must succeed on the separate row before it is applied.
        QVERIFY(copy->set_column(position, 1, 44, Qt::EditRole));
        QVERIFY(copy->set_column(position, 2, duration_choice, Qt::EditRole));
        SignalLog log(&m);
        // A tone edit is announced as the tone's three cells inside a layout change, followed by
        // the signal's own row, which shows the total.
        m.set_row_values(m.index(position, 1, signal), copy);
        const QString tone = QString("0/%1").arg(position);
        QCOMPARE(log.events, QStringList({"layoutAboutToBeChanged", QString("dataChanged %1,0 %1,0").arg(tone),
                                          QString("dataChanged %1,1 %1,1").arg(tone),
                                          QString("dataChanged %1,2 %1,2").arg(tone), "layoutChanged",
                                          "dataChanged 0,0 0,2"}));
        const AnalogSignalRow& row = *m.signal_row(signal);
        QCOMPARE(durations_of(row), expected);
        QCOMPARE(int(row.frequency_codes[position]), frequency);
    }

    void applying_nothing()
    {
        _AnalogSignalModel m(&owner);
        load(m, {manual_durations({1000, 2000})});
        SignalLog log(&m);
        auto copy = QSharedPointer<AnalogSignalRow>::create(*m.signal_row(m.index(0, 0)), m.row_flags);
        // A null row, the root index and a third tone that signal 0 does not have are each
        // ignored.
        m.set_row_values(m.index(0, 0), nullptr);
        m.set_row_values(QModelIndex(), copy);
        m.set_row_values(m.index(2, 0, m.index(0, 0)), copy);
        // A tone edit from a copy that no longer holds that tone, or is no longer manual.
        QVERIFY(copy->set_column(-1, 1, 1, Qt::EditRole));
        // The separate row has been made fixed, so applying it to tone 1 finds no tone to take and
        // changes nothing.
        m.set_row_values(m.index(1, 0, m.index(0, 0)), copy);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(durations_of(*m.signal_row(m.index(0, 0))), QVector<int>({1000, 2000}));
    }

    // Applied directly, as after an edit: state and sum as total_duration_ms gives them.
    void trimming_data()
    {
        // Calls trim_durations directly with the state and sum that total_duration_ms reports for
        // the loaded row, plus the edited tone's old code. The test checks the durations, and
        // checks that a frequency is zero exactly where its duration is.
        QTest::addColumn<QVector<int>>("durations");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("old_code");
        QTest::addColumn<QVector<int>>("expected");
        // The timed tones add up to 65000 ms. The second open-ended tone is silenced, and the 5 s
        // over comes off tone 2, the last one before the first open-ended tone; tone 4, behind it,
        // stays.
        QTest::newRow("several open-ended: the first stays, those before it shortened from the last")
            << QVector<int>{20000, 20000, 20000, open, 5000, open} << 0 << 20000
            << QVector<int>{20000, 20000, 15000, open, 5000, 0};
        // Tone 1 went from 17000 to 20000 ms and gives those 3000 ms back first. The remaining
        // 2000 of the 65000 − 60000 come off tone 2.
        QTest::newRow("the edited tone gives back its increase first")
            << QVector<int>{20000, 20000, 20000, open, 5000} << 1 << 17000
            << QVector<int>{20000, 17000, 18000, open, 5000};
        // No tone lies before the first open-ended tone, so nothing is shortened and only the
        // later open-ended tone is silenced.
        QTest::newRow("first tone open-ended: nothing shortened")
            << QVector<int>{open, 20000, 20000, 20000, 5000, open} << 1 << 20000
            << QVector<int>{open, 20000, 20000, 20000, 5000, 0};
        // The edited tone 4 lies behind the open-ended tone 1, and nothing is shortened.
        QTest::newRow("edit behind the open-ended tone: nothing shortened")
            << QVector<int>{20000, open, 20000, 20000, 5000} << 4 << 1000
            << QVector<int>{20000, open, 20000, 20000, 5000};
        // 63000 − 60000 = 3000 ms over, taken from the back: tone 4 loses its 1000 ms and its
        // frequency, and tone 3 goes from 3000 to 1000 ms.
        QTest::newRow("no open-ended tone: several shortened")
            << QVector<int>{20000, 20000, 19000, 3000, 1000} << 0 << 20000
            << QVector<int>{20000, 20000, 19000, 1000, 0};
    }

    void trimming()
    {
        QFETCH(QVector<int>, durations);
        QFETCH(int, position);
        QFETCH(int, old_code);
        QFETCH(QVector<int>, expected);
        _AnalogSignalModel m(&owner);
        load(m, {manual_durations(durations)});
        AnalogSignalRow row(*m.signal_row(m.index(0, 0)), m.row_flags);
        // total_duration_ms fills sum and returns the state that trim_durations is given.
        int sum = 0;
        const int state = row.total_duration_ms(sum);
        row.trim_durations(position, quint16(old_code), state, sum);
        QCOMPARE(durations_of(row), expected);
        // Every frequency starts at 500 Hz or above, so a zero marks a tone that the trimming
        // silenced.
        for (int j = 0; j < expected.size(); ++j)
            QCOMPARE(row.frequency_codes[j] == 0, expected[j] == 0);
    }

    // --- the signal's own row follows its tones ---

    // A manual signal's row shows the total of its tones: every change of its tones or of its type
    // announces that row too, so a view shows the new total without another row being clicked.
    void signal_row_shows_the_new_total_data()
    {
        // Each row runs one operation on one of the three loaded signals. It expects the text of
        // that signal's duration cell as a collapsed view would show it, and the signal's tone
        // count.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("tone_rows");
        // Signals: 0 a fixed 1000 Hz of 1 s, 1 manual of 1 s and 2 s, 2 a fixed 2100 Hz of 3 s.
        QTest::newRow("add_tone_element") << "add" << 1 << "4.00 сек" << 3;
        // The signal starts at 1 s + 2 s = 3 s. Two inserted tones of 1 s make 5 s, and a copy of
        // the 2 s tone 1 also makes 5 s. Removing tone 0 leaves 2 s, removing tone 1 leaves 1 s,
        // and position 191 (2 s) on tone 0 makes 4 s.
        QTest::newRow("insertRows on the signal") << "insert" << 1 << "5.00 сек" << 4;
        QTest::newRow("copy_tone_element") << "copy" << 1 << "5.00 сек" << 3;
        QTest::newRow("remove_tone_element") << "remove" << 1 << "2.00 сек" << 1;
        QTest::newRow("removeRows") << "removeRows" << 1 << "1.00 сек" << 1;
        QTest::newRow("setData of a tone's duration") << "tone duration" << 1 << "4.00 сек" << 2;
        // A change of frequency alone leaves the total at 3 s, yet the row is still announced. In
        // the apply cases, tone 1 at 0.6 s gives 1.6 s, and tone 0 at 3 s gives 5 s.
        QTest::newRow("setData of a tone's frequency") << "tone frequency" << 1 << "3.00 сек" << 2;
        QTest::newRow("set_row_values of a tone") << "apply tone" << 1 << "1.60 сек" << 2;
        QTest::newRow("set_row_values of the signal") << "apply signal" << 1 << "5.00 сек" << 2;
        // Signal 2 turned manual reads "0 сек." and has no tones; signal 1 turned fixed reads
        // "1.00 сек." and loses its two tone rows.
        QTest::newRow("setData of the type, fixed to manual") << "type manual" << 2 << "0 сек." << 0;
        QTest::newRow("setData of the type, manual to fixed") << "type fixed" << 1 << "1.00 сек." << 0;
    }

    void signal_row_shows_the_new_total()
    {
        QFETCH(QString, operation);
        QFETCH(int, signal);
        QFETCH(QString, total);
        QFETCH(int, tone_rows);
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), manual_durations({1000, 2000}), fixed_record(2, 2)});
        const QModelIndex s = m.index(signal, 0);
        // Watches the duration cell of the signal being changed, and that of signal 0, which no
        // operation touches.
        ShownSignalCell shown(&m, signal, 2);
        ShownSignalCell untouched(&m, 0, 2);
        // Taken before the operation, for the two apply cases.
        auto copy = QSharedPointer<AnalogSignalRow>::create(*m.signal_row(s), m.row_flags);
        const QMap<QString, std::function<bool()>> run = {
            {"add", [&] { m.add_tone_element(s); return true; }},
            {"insert", [&] { return m.insertRows(2, 2, s); }},
            {"copy", [&] { m.copy_tone_element(m.index(1, 0, s)); return true; }},
            {"remove", [&] { return m.remove_tone_element(m.index(0, 2, s)); }},
            {"removeRows", [&] { return m.removeRows(1, 1, s); }},
            {"tone duration", [&] { return m.setData(m.index(0, 2, s), 191); }}, // 2 s
            {"tone frequency", [&] { return m.setData(m.index(0, 1, s), 44); }},
            // The editor's copies: tone 1 made 0.6 s; the first tone, which the signal's Apply takes, 3 s.
            {"apply tone",
             [&] {
                 // Position 51 is 100 + 50·10 = 600 ms.
                 const bool edited = copy->set_column(1, 2, 51, Qt::EditRole);
                 m.set_row_values(m.index(1, 0, s), copy);
                 return edited;
             }},
            {"apply signal",
             [&] {
                 // Position 291 is 3000 ms; applying through the signal's column 1 takes tone 0
                 // from this row.
                 const bool edited = copy->set_column(0, 2, 291, Qt::EditRole);
                 m.set_row_values(s.sibling(signal, 1), copy);
                 return edited;
             }},
            {"type manual", [&] { return m.setData(m.index(signal, 1), 4); }},
            {"type fixed", [&] { return m.setData(m.index(signal, 1), 2); }}};
        QVERIFY(run.contains(operation));
        // The operation must report success, so a refused call cannot pass by leaving the total
        // unchanged.
        QVERIFY(run.value(operation)());

        QCOMPARE(shown.text, total);
        // A repaint shows that the new text arrived through a dataChanged on the signal's own row.
        QVERIFY(shown.repaints > 0);
        QCOMPARE(m.data(m.index(signal, 2)).toString(), total);
        const AnalogSignalRow& row = *m.signal_row(s);
        if (row.is_manual())
            QCOMPARE(row.duration_text(), total);
        QCOMPARE(m.rowCount(s), tone_rows);
        // Signal 0 falls inside no announced top-level range.
        QCOMPARE(untouched.repaints, 0);
    }

    // The type set through setData reshapes the signal: tone rows that go are announced as removed
    // before the signal's cells, so that views and persistent indexes let go of them.
    void type_change_announces_the_tone_rows_data()
    {
        // Signal 0 is a fixed type 0 signal and signal 1 a manual one with tones of 1 s and 2 s;
        // the type cell is set through setData with a position.
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("tone_rows");
        // Manual to fixed: both tone rows are first removed under signal 1, then the type cell is
        // announced, then the whole row.
        QTest::newRow("manual to fixed") << 1 << 2
                                         << QStringList{"rowsRemoved 1,0 0..1", "dataChanged 1,1 1,1",
                                                        "dataChanged 1,0 1,2"}
                                         << 0;
        // Where no tone rows change, only the type cell and the whole row are announced.
        QTest::newRow("manual kept") << 1 << 4 << QStringList{"dataChanged 1,1 1,1", "dataChanged 1,0 1,2"} << 2;
        // A fixed signal turned manual starts without tones: no rows come.
        QTest::newRow("fixed to manual") << 0 << 4 << QStringList{"dataChanged 0,1 0,1", "dataChanged 0,0 0,2"}
                                         << 0;
        QTest::newRow("fixed to another tone") << 0 << 3 << QStringList{"dataChanged 0,1 0,1", "dataChanged 0,0 0,2"}
                                               << 0;
    }

    void type_change_announces_the_tone_rows()
    {
        QFETCH(int, signal);
        QFETCH(int, choice);
        QFETCH(QStringList, events);
        QFETCH(int, tone_rows);
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), manual_durations({1000, 2000})});
        const QModelIndex s = m.index(signal, 0);
        // The second tone of signal 1, held through the change.
        const QPersistentModelIndex last_tone = m.index(1, 2, m.index(1, 0));
        SignalLog log(&m);
        // setData takes a type position as its value: 2 is 2100 Hz and 4 is manual.
        QVERIFY(m.setData(m.index(signal, 1), choice));
        QCOMPARE(log.events, events);
        QCOMPARE(m.rowCount(s), tone_rows);
        // A view's hold on a tone row that went away is let go.
        QCOMPARE(last_tone.isValid(), !events.first().startsWith("rowsRemoved"));
    }

    // Tone rows hang under every column of their signal, which the model tester takes for a fault;
    // with fixed signals only it watches the type going back and forth.
    void type_changes_through_the_tester()
    {
        _AnalogSignalModel m(&owner);
        load(m, {fixed_record(0, 0), fixed_record(1, 1)});
        QAbstractItemModelTester* tester = ModelComplaints::attach(&m);
        // Signal 1 made manual reads "0 сек.". Made fixed again at 1400 Hz, it keeps its duration
        // index 1 and reads 2.00 s.
        QVERIFY(m.setData(m.index(1, 1), 4));
        QCOMPARE(m.data(m.index(1, 2)).toString(), QString("0 сек."));
        QVERIFY(m.setData(m.index(1, 1), 3));
        QCOMPARE(m.data(m.index(1, 2)).toString(), QString("2.00 сек."));
        QVERIFY(m.setData(m.index(0, 1), 4));
        // Choosing manual for a signal that is already manual still returns true and adds no tone
        // rows.
        QVERIFY(m.setData(m.index(0, 1), 4));
        QCOMPARE(m.rowCount(m.index(0, 0)), 0);
        delete tester;
    }

    // --- block 9 ---

    void loading_a_signal_without_tones_gives_a_new_signal()
    {
        // A manual record without elements, even one with duration index 3, loads as the default
        // signal (1000 Hz, 1.00 s, no tones); the next signal is unaffected.
        _AnalogSignalModel m(&owner);
        AnalogSignalRecord empty = manual_durations({});
        empty.duration_index = 3;
        load(m, {empty, fixed_record(1, 2)});
        QCOMPARE(m.data(m.index(0, 1)).toString(), QString("1000 Гц"));
        QCOMPARE(m.data(m.index(0, 2)).toString(), QString("1.00 сек."));
        QCOMPARE(m.rowCount(m.index(0, 0)), 0);
        QCOMPARE(m.data(m.index(1, 2)).toString(), QString("3.00 сек."));
    }

    void hostile_counts_are_bounded()
    {
        _AnalogSignalModel m(&owner);
        // Record 0 is a full manual signal of sixteen 100 ms tones; the counts below are then set
        // far out of range.
        AnalogSignalSection s = section_of({manual_durations(QVector<int>(16, 100))});
        s.count = 40;
        s.records[0].element_count = 1000;
        // Records 1 to capacity−1 get a negative element count; with the count capped at 16,
        // signals 1 to 15 load from these records.
        for (int i = 1; i < AnalogSignalSection::capacity; ++i)
            s.records[size_t(i)].element_count = -3;
        load_configuration(m, s);
        QCOMPARE(m.rowCount(), 16);
        QCOMPARE(m.rowCount(m.index(0, 0)), 16);
        // Signal 15, loaded from one of these records, reads 1000 Гц.
        QCOMPARE(m.data(m.index(15, 1)).toString(), QString("1000 Гц"));
        AnalogSignalSection saved;
        m.save_to_image(saved);
        // Saving writes the bounded counts, 16 signals and 16 tones, rather than the counts that
        // were loaded.
        QCOMPARE(saved.count, 16);
        QCOMPARE(saved.records[0].element_count, 16);
    }

    void block_round_trip_after_edits()
    {
        ConfigImage image;
        // Signal 2 uses duration index 4 and so reads фактическое after decoding.
        image.analog_signals = section_of({fixed_record(0, 1), manual_record({{1000, 1000}, {2000, 500}, {700, 20000}}),
                                           fixed_record(3, 4), fixed_record(2, 0)});
        ConfigImage decoded;
        // through_codec returns an empty string on success and a message otherwise, which QVERIFY2
        // prints.
        QString failure = through_codec(image, signals_block, decoded);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _AnalogSignalModel m(&owner);
        load_configuration(m, decoded.analog_signals);
        QCOMPARE(m.rowCount(m.index(1, 0)), 3);
        QCOMPARE(m.data(m.index(2, 2)).toString(), QString("фактическое"));

        // Signal 0 becomes manual with one tone, signal 1 gains a tone, signal 3 goes.
        auto copy = QSharedPointer<AnalogSignalRow>::create(*m.signal_row(m.index(0, 0)), m.row_flags);
        // The separate row becomes manual without tones. add_tone_element then gives signal 0 its
        // single 1000 Hz tone of 1 s and gives signal 1 a fourth tone.
        copy->set_column(-1, 1, 4, Qt::EditRole);
        m.set_row_values(m.index(0, 0), copy);
        m.add_tone_element(m.index(0, 0));
        m.add_tone_element(m.index(1, 0));
        // Signal 3 is the last row, so the other signals keep their places.
        QVERIFY(m.remove_row(m.index(3, 0)));

        ConfigImage edited;
        m.save_to_image(edited.analog_signals);
        failure = through_codec(edited, signals_block, decoded);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Saved and decoded again, the section must match exactly these three records, compared as
        // text.
        const AnalogSignalSection expected =
            section_of({manual_record({{1000, 1000}}), manual_record({{1000, 1000}, {2000, 500}, {700, 20000}, {1000, 1000}}),
                        fixed_record(3, 4)});
        const QString diff = differences(decoded.analog_signals, expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        _AnalogSignalModel back(&owner);
        load_configuration(back, decoded.analog_signals);
        // 1 + 0.5 + 20 + 1 s = 22.50 s, without the trailing period, like the other totals of
        // signals with tones; the added tone itself reads "1.00 сек.".
        QCOMPARE(back.data(back.index(1, 2)).toString(), QString("22.50 сек"));
        QCOMPARE(back.data(back.index(3, 2, back.index(1, 0))).toString(), QString("1.00 сек."));
    }
};

// Builds the test entry point from this class and the battery fixture returned by signals_battery.
ZQ_MODEL_TEST_MAIN(AnalogSignalModelTest, signals_battery())
#include "tst_analog_signal_model.moc"
