// The analog channels: roles of every column, the TPL and DCS conversions, the enabling of the
// sub-tone columns, the name check with its warnings, the clamping of loaded values, the
// call-signal upkeep against a real call and tone signals model, the table set-up and widths, and
// the way through the real image and block codec.

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <limits>

#include "models/analog_channel_model.h"
#include "models/analog_signal_model.h"
#include "models/model_sections.h"
#include "models/name_check.h"
#include "models/upkeep_log.h"
#include "widgets/model_battery.h"
#include "widgets/width_record.h"

// Registered so the clamping test can carry whole records as a column of test data.
Q_DECLARE_METATYPE(AnalogChannelRecord)

namespace {

// The block number passed to through_codec with the image in load_edit_save_decode_load.
constexpr int analog_channels_block = 5;

// Takes every field of an image record as a parameter, so each test table reads as one line per
// channel.
AnalogChannelRecord record(const QString& name, quint16 rx, quint16 tx, quint8 a, quint8 b, quint8 step,
                           quint8 voice, quint8 criterion, quint16 rx_tpl, quint16 rx_dcs, quint8 rx_inv,
                           quint8 subtone, quint16 tx_tpl, quint16 tx_dcs, quint8 tx_inv)
{
    AnalogChannelRecord r;
    r.name = name;
    r.rx_frequency = rx;
    r.tx_frequency = tx;
    r.signal_a = a;
    r.signal_b = b;
    r.step_12_5 = step;
    r.voice_correction = voice;
    r.rx_criterion = criterion;
    r.rx_tpl = rx_tpl;
    r.rx_dcs = rx_dcs;
    r.rx_dcs_inverted = rx_inv;
    r.tx_subtone = subtone;
    r.tx_tpl = tx_tpl;
    r.tx_dcs = tx_dcs;
    r.tx_dcs_inverted = tx_inv;
    return r;
}

// A UHF configuration beside three call signals.
AnalogChannelSection sample_section()
{
    AnalogChannelSection s;
    s.count = 3;
    // Frequencies are stored one above the model's row index. Stored 1 shows as entry 0 (401.0000
    // МГц), and 6801 as entry 6800 (486.0000 МГц), the last UHF entry.
    s.records[0] = record("Дежурный", 1, 6801, 1, 3, 1, 0, 1, 49, 19, 0, 2, 0, 511, 1);
    // Stored 3041 shows as entry 3040, which is 439.0000 МГц on UHF. TPL 1880 is 255.0 Гц, the top
    // of the range, and DCS 83 shows in octal as 123.
    s.records[1] = record("Ретранслятор", 3041, 2, 0, 2, 0, 1, 2, 1880, 83, 1, 1, 100, 0, 0);
    // Every value is 0: carrier criterion, no sub-tone and no signals. The converting and enabling
    // tests edit this row.
    s.records[2] = record("Резерв", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    return s;
}

QString differences(const AnalogChannelSection& a, const AnalogChannelSection& b)
{
    // A count mismatch is reported first. Otherwise records are compared only up to a.used(), so
    // entries past the count never show up as differences.
    if (a.count != b.count)
        return QString("count %1 / %2").arg(a.count).arg(b.count);
    // Joins all fifteen fields into one string, so a mismatch prints the whole record pair; an
    // empty result means the sections agree.
    const auto fields = [](const AnalogChannelRecord& r) {
        return QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15")
            .arg(r.name)
            .arg(r.rx_frequency)
            .arg(r.tx_frequency)
            .arg(r.signal_a)
            .arg(r.signal_b)
            .arg(r.step_12_5)
            .arg(r.voice_correction)
            .arg(r.rx_criterion)
            .arg(r.rx_tpl)
            .arg(r.rx_dcs)
            .arg(r.rx_dcs_inverted)
            .arg(r.tx_subtone)
            .arg(r.tx_tpl)
            .arg(r.tx_dcs)
            .arg(r.tx_dcs_inverted);
    };
    for (int i = 0; i < a.used(); ++i) {
        const QString x = fields(a.records[size_t(i)]);
        const QString y = fields(b.records[size_t(i)]);
        if (x != y)
            return QString("record %1: %2 against %3").arg(i).arg(x, y);
    }
    return QString();
}

_AnalogChannelModel* channels(MyBaseAbstractModel* m)
{
    // The battery hands models over as the base type. Every model here comes from
    // make_with_signals, so the downcast holds.
    return static_cast<_AnalogChannelModel*>(m);
}

// A channel model following a signals model of `signal_count` fixed signals (owned by the model).
_AnalogChannelModel* make_with_signals(QWidget* owner, int signal_count)
{
    auto* m = new _AnalogChannelModel(owner);
    auto* signal_model = new _AnalogSignalModel(owner, m);
    // The object name lets init look the signals model up again through the channel model with
    // findChild.
    signal_model->setObjectName("signals");
    // Each add_row appends one signal, so the channel model's list becomes "-", "№ 1" .. "№ n".
    for (int i = 0; i < signal_count; ++i)
        signal_model->add_row();
    // Linking makes the channel model follow the signals model's insertions and removals, which
    // the upkeep tests below exercise.
    m->set_signals_model(signal_model);
    return m;
}

// One header per column, in column order; the table test compares headerData of columns 0 to 14
// against these.
const QStringList headers = {
    "Название канала",       "Частота\nприема",      "Частота\nпередачи",     "Сигнал вызова \"А\"",
    "Сигнал вызова \"Б\"",   "Ширина полосы канала", "Коррекция голоса",      "Прием. Критерий приема звука",
    "Прием. Частота TPL",    "Прием. Код DCS",       "Прием. Инверсия DCS",   "Передача. Субтон",
    "Передача. Частота TPL", "Передача. Код DCS",    "Передача. Инверсия DCS"};

BatteryFixture channels_battery()
{
    // Describes the model to the shared battery: how to make it, a sample load and a hostile load,
    // the save comparison, copying and erasing rows, and each column's editor kind.
    BatteryFixture f;
    f.headers = headers;
    f.make = [](QWidget* owner) { return make_with_signals(owner, 3); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        load_configuration(*channels(m), sample_section(), FrequencyBand::UHF);
    };
    // Values past every range: a 40-character name, stored frequencies 0 and 65535 and 7000,
    // signal references past three, kinds and codes above their lists, and an empty name. The
    // field-by-field clamping is traced in a_load_clamps_hostile_values.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        AnalogChannelSection s;
        s.count = 2;
        s.records[0] =
            record(QString(40, QChar(0x416)), 0, 65535, 4, 255, 7, 9, 3, 2000, 600, 5, 200, 65535, 65535, 1);
        s.records[1] = record(QString(), 7000, 6802, 200, 17, 1, 1, 255, 1881, 512, 0, 3, 1881, 512, 0);
        load_configuration(*channels(m), s, FrequencyBand::UHF);
    };
    // A sample load saved straight back must reproduce sample_section; the text is empty when it
    // does.
    f.save_differences = [](MyBaseAbstractModel* m) {
        AnalogChannelSection saved;
        channels(m)->save_to_image(saved);
        return differences(saved, sample_section());
    };
    f.create_copy = [](MyBaseAbstractModel* m, int row) { channels(m)->create_copy(row); };
    f.erase_rows = [](MyBaseAbstractModel* m, int row, int count) { return channels(m)->erase_rows(row, count); };
    ColumnExpectation name;
    name.column = 0;
    name.editor = CellEditor::name;
    // Each combo's second number matches its list length. Frequencies have 6801 entries, the
    // signals have "-" plus three, and the switches and kinds have 2 or 3. The TPL columns expect
    // a spin box from 67 to 255 with one decimal, and the DCS columns a 3-character line edit.
    f.columns = {name,
                 expect_combo(1, 6801),
                 expect_combo(2, 6801),
                 expect_combo(3, 4),
                 expect_combo(4, 4),
                 expect_combo(5, 2),
                 expect_combo(6, 2),
                 expect_combo(7, 3),
                 expect_double_spin(8, 67, 255, 1),
                 expect_line(9, 3),
                 expect_combo(10, 2),
                 expect_combo(11, 3),
                 expect_double_spin(12, 67, 255, 1),
                 expect_line(13, 3),
                 expect_combo(14, 2)};
    f.column_delegate = [](MyBaseAbstractModel* m, int column) -> QAbstractItemDelegate* {
        return channels(m)->column_delegate(column);
    };
    return f;
}

// The cells of every dataChanged, as "row,column" of single cells.
QStringList cells_of(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        // Each dataChanged carries a top-left and a bottom-right index. A single cell prints as
        // "row,column" and any wider range as "range", so a test catches a model that announces
        // more than one cell.
        const QModelIndex a = args.at(0).value<QModelIndex>();
        const QModelIndex b = args.at(1).value<QModelIndex>();
        out << (a == b ? QString("%1,%2").arg(a.row()).arg(a.column()) : QString("range"));
    }
    return out;
}

// dataChanged of columns 3 and 4, row by row, for `rows` rows.
QStringList signal_cells(int rows)
{
    QStringList out;
    // Upkeep after a change to the signal list is expected as one dataChanged for column 3 and one
    // for column 4, in each row.
    for (int r = 0; r < rows; ++r)
        out << QString("changed %1,3-%1,3").arg(r) << QString("changed %1,4-%1,4").arg(r);
    return out;
}

QString enabled_columns(const _AnalogChannelModel& m, int row)
{
    QStringList out;
    // Lists the columns whose flags include Qt::ItemIsEnabled, joined by spaces. A carrier row
    // without a sub-tone gives "0 1 2 3 4 5 6 7 11".
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.flags(m.index(row, c)) & Qt::ItemIsEnabled)
            out << QString::number(c);
    return out.join(' ');
}

} // namespace

class AnalogChannelModelTest : public QObject {
    Q_OBJECT

    QWidget owner;
    _AnalogChannelModel* model = nullptr;
    _AnalogSignalModel* signal_model = nullptr;

    QStringList signal_names() const { return model->signal_names(); }
    QList<int> references() const
    {
        // Both call-signal references of every row, row by row. The three sample rows give six
        // numbers, with 0 meaning no signal.
        QList<int> out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->row_at(r)->signal_calling1 << model->row_at(r)->signal_calling2;
        return out;
    }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store dataChanged's QVector<int> roles argument.
        qRegisterMetaType<QVector<int>>();
        ModelComplaints::install();
    }
    void cleanupTestCase() { ModelComplaints::uninstall(); }

    void init()
    {
        // Every test starts from the sample section loaded on UHF beside three signals, so the
        // references start as {1, 3, 0, 2, 0, 0}.
        model = make_with_signals(&owner, 3);
        signal_model = model->findChild<_AnalogSignalModel*>("signals");
        ModelComplaints::attach(model);
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
    }
    void cleanup()
    {
        // The signals model was found as a child of the channel model, so QObject deletes it too
        // and both pointers are cleared.
        delete model;
        model = nullptr;
        signal_model = nullptr;
        VERIFY_NO_MODEL_COMPLAINTS();
    }

    void data_by_role_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        const int text = Qt::DisplayRole;
        const int edit = Qt::EditRole;
        // Three roles are exercised. Display and edit give text; raw_value_role gives the stored
        // number, or the octal text for the DCS columns.
        const int raw = raw_value_role;
        QTest::newRow("name") << 1 << 0 << text << QVariant("Ретранслятор");
        QTest::newRow("name raw") << 1 << 0 << raw << QVariant("Ретранслятор");
        // Row 0 stores receive frequency 1, shown as entry 0. Transmit 6801 is entry 6800, and 401
        // + 6800 × 0.0125 = 486 МГц.
        QTest::newRow("receive 0") << 0 << 1 << text << QVariant("401.0000 МГц");
        QTest::newRow("transmit 6800") << 0 << 2 << edit << QVariant("486.0000 МГц");
        QTest::newRow("transmit raw") << 0 << 2 << raw << QVariant(6800);
        // Entry 3040 gives 401 + 3040 × 0.0125 = 439 МГц on the UHF band.
        QTest::newRow("receive 3040 on UHF") << 1 << 1 << text << QVariant("439.0000 МГц");
        QTest::newRow("signal A") << 0 << 3 << text << QVariant("№ 1");
        QTest::newRow("signal B raw") << 0 << 4 << raw << QVariant(3);
        // Signal reference 0 shows as "-".
        QTest::newRow("no signal") << 1 << 3 << text << QVariant("-");
        QTest::newRow("12.5 kHz") << 0 << 5 << text << QVariant("12.5 кГц");
        QTest::newRow("25 kHz raw") << 1 << 5 << raw << QVariant(0);
        QTest::newRow("voice on") << 0 << 6 << text << QVariant("После/предкоррекция");
        QTest::newRow("voice off raw") << 1 << 6 << raw << QVariant(1);
        QTest::newRow("criterion TPL") << 0 << 7 << text << QVariant("TPL");
        QTest::newRow("criterion carrier") << 2 << 7 << text << QVariant("Несущая");
        // TPL codes count tenths of a hertz above 67.0: 49 gives 71.9, 0 gives 67.0, and 1880
        // gives 255.0.
        QTest::newRow("TPL 49") << 0 << 8 << text << QVariant("71.9 Гц");
        QTest::newRow("TPL 0") << 2 << 8 << text << QVariant("67.0 Гц");
        QTest::newRow("TPL 1880") << 1 << 8 << edit << QVariant("255.0 Гц");
        // DCS codes are shown in octal with three digits: 19 gives 023, 83 gives 123, and 0 gives
        // 000. The raw role returns the same text.
        QTest::newRow("DCS 19") << 0 << 9 << text << QVariant("023");
        QTest::newRow("DCS 19 raw") << 0 << 9 << raw << QVariant("023");
        QTest::newRow("DCS 83") << 1 << 9 << text << QVariant("123");
        QTest::newRow("DCS 0") << 2 << 9 << text << QVariant("000");
        QTest::newRow("inversion on") << 1 << 10 << text << QVariant("Вкл.");
        QTest::newRow("inversion off") << 0 << 10 << text << QVariant("Откл.");
        QTest::newRow("inversion raw") << 1 << 10 << raw << QVariant(1);
        QTest::newRow("sub-tone DCS") << 0 << 11 << text << QVariant("DCS");
        QTest::newRow("no sub-tone") << 2 << 11 << text << QVariant("Без субтона");
        QTest::newRow("transmit TPL 100") << 1 << 12 << text << QVariant("77.0 Гц");
        QTest::newRow("transmit DCS 511") << 0 << 13 << text << QVariant("777");
        QTest::newRow("transmit inversion") << 0 << 14 << text << QVariant("Вкл.");
        // 0x81 is AlignLeft | AlignVCenter and 0x82 is AlignRight | AlignVCenter: names align
        // left, and frequencies and codes align right.
        QTest::newRow("name alignment") << 0 << 0 << int(Qt::TextAlignmentRole) << QVariant(0x81);
        QTest::newRow("frequency alignment") << 0 << 1 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        QTest::newRow("DCS alignment") << 0 << 13 << int(Qt::TextAlignmentRole) << QVariant(0x82);
        // Roles the model does not serve return an invalid QVariant.
        QTest::newRow("tool tip") << 0 << 1 << int(Qt::ToolTipRole) << QVariant();
        QTest::newRow("label role") << 0 << 0 << int(list_label_role) << QVariant();
    }
    void data_by_role()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        const QVariant got = model->data(model->index(row, column), role);
        QCOMPARE(got, expected);
    }

    void tpl_frequencies_come_back_as_hertz()
    {
        // The raw role of a TPL cell is a double in hertz, not the stored tenths.
        QCOMPARE(model->data(model->index(0, 8), raw_value_role).type(), QVariant::Double);
        QVERIFY(qFuzzyCompare(model->data(model->index(0, 8), raw_value_role).toDouble(), 71.9));
        QVERIFY(qFuzzyCompare(model->data(model->index(1, 8), raw_value_role).toDouble(), 255.0));
    }

    // Column, value written in the edit role, the field stored, and the text read back.
    void set_column_converts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qlonglong>("stored");
        QTest::addColumn<QString>("text");
        // A value in hertz is stored as (Hz − 67.0) × 10, rounded to the nearest code.
        QTest::newRow("TPL 67.0") << 8 << QVariant(67.0) << 0LL << "67.0 Гц";
        QTest::newRow("TPL 71.9") << 8 << QVariant(71.9) << 49LL << "71.9 Гц";
        QTest::newRow("TPL 255.0") << 8 << QVariant(255.0) << 1880LL << "255.0 Гц";
        // 67.25 gives 2.5, which rounds up to 3 and displays as 67.3.
        QTest::newRow("TPL half up") << 8 << QVariant(67.25) << 3LL << "67.3 Гц";
        // 66.75 gives −2.5, which rounds away from zero to −3. That wraps to 65533 in 16 bits and
        // shows as 67 + 6553.3 = 6620.3 Гц, since a set does not clamp.
        QTest::newRow("TPL half below 67 away from zero") << 12 << QVariant(66.75) << 65533LL << "6620.3 Гц";
        QTest::newRow("TPL as text") << 12 << QVariant("100.0") << 330LL << "100.0 Гц";
        // A non-number reads as 0 Hz: (0 − 67) × 10 = −670, which wraps to 64866 and shows as
        // 6553.6 Гц.
        QTest::newRow("TPL not a number") << 8 << QVariant("abc") << 64866LL << "6553.6 Гц";
        // NaN stores 0, and 1e300 stores the 16-bit top, 65535, instead of wrapping.
        QTest::newRow("TPL NaN") << 8 << QVariant(std::nan("")) << 0LL << "67.0 Гц";
        QTest::newRow("TPL huge") << 8 << QVariant(1e300) << 65535LL << "6620.5 Гц";
        // DCS text is read as octal: "023" is 19 and "777" is 511, and 7 is shown padded as "007".
        QTest::newRow("DCS 023") << 9 << QVariant("023") << 19LL << "023";
        QTest::newRow("DCS 777") << 13 << QVariant("777") << 511LL << "777";
        QTest::newRow("DCS 7") << 9 << QVariant("7") << 7LL << "007";
        // Text that is not octal (one containing an 8, an empty string or letters) stores 0.
        QTest::newRow("DCS with an 8") << 9 << QVariant("128") << 0LL << "000";
        QTest::newRow("DCS empty") << 13 << QVariant("") << 0LL << "000";
        QTest::newRow("DCS letters") << 13 << QVariant("abc") << 0LL << "000";
        // Octal 200001 is 65537, and only its low 16 bits, 1, are kept.
        QTest::newRow("DCS above 16 bits") << 9 << QVariant("200001") << 1LL << "001";
        // Frequency columns take the row index. An index past the 6801 entries, or −1 stored as
        // 65535, is kept but shown as entry 0.
        QTest::newRow("frequency index") << 1 << QVariant(6800) << 6800LL << "486.0000 МГц";
        QTest::newRow("frequency from text") << 2 << QVariant("12") << 12LL << "401.1500 МГц";
        QTest::newRow("frequency beyond the list") << 1 << QVariant(7000) << 7000LL << "401.0000 МГц";
        QTest::newRow("frequency -1") << 2 << QVariant(-1) << 65535LL << "401.0000 МГц";
        QTest::newRow("signal B") << 4 << QVariant(2) << 2LL << "№ 2";
        QTest::newRow("signal beyond the list") << 3 << QVariant(9) << 9LL << "-";
        QTest::newRow("criterion DCS") << 7 << QVariant(2) << 2LL << "DCS";
        // 300 keeps its low 8 bits, 44. A criterion past the list shows as entry 0, the carrier.
        QTest::newRow("criterion 300 in 8 bits") << 7 << QVariant(300) << 44LL << "Несущая";
        QTest::newRow("bandwidth") << 5 << QVariant(1) << 1LL << "12.5 кГц";
        // "true" converts to 1, which this column shows as "Нет".
        QTest::newRow("voice from text") << 6 << QVariant("true") << 1LL << "Нет";
        QTest::newRow("inversion") << 14 << QVariant(0) << 0LL << "Откл.";
        QTest::newRow("sub-tone TPL") << 11 << QVariant(1) << 1LL << "TPL";
        QTest::newRow("name") << 0 << QVariant("Новый") << 0LL << "Новый";
    }
    void set_column_converts()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(qlonglong, stored);
        QFETCH(QString, text);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        const QModelIndex cell = model->index(2, column);
        QVERIFY(model->setData(cell, value, Qt::EditRole));
        // A successful set announces exactly the one edited cell.
        QCOMPARE(cells_of(changed), QStringList({QString("2,%1").arg(column)}));
        const AnalogChannelRow& r = *model->row_at(2);
        // Indexed by column, so fields[column] is the stored field of the edited column. The name
        // column has no number here and is compared only by its text.
        const QList<qlonglong> fields = {0,
                                         r.channel_receiv,
                                         r.channel_transmit,
                                         r.signal_calling1,
                                         r.signal_calling2,
                                         r.freq_step,
                                         r.corr_voice,
                                         r.receiv_canon,
                                         r.receiv_tpl,
                                         r.receiv_dcs,
                                         r.receiv_inv_dcs,
                                         r.transmit_subton,
                                         r.transmit_tpl,
                                         r.transmit_dcs,
                                         r.transmit_inv_dcs};
        if (column > 0)
            QCOMPARE(fields[column], stored);
        QCOMPARE(model->data(cell).toString(), text);
    }

    void set_column_takes_the_text_roles_only()
    {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // Only the display and edit roles write. raw_value_role, other roles, column 15 and row 3
        // (past the three rows) are refused without any signal.
        QVERIFY(!model->setData(model->index(0, 8), 80.0, raw_value_role));
        QVERIFY(!model->setData(model->index(0, 0), "X", Qt::TextAlignmentRole));
        QVERIFY(!model->setData(model->index(0, 15), 1));
        QVERIFY(!model->setData(model->index(3, 0), "X"));
        QCOMPARE(changed.size(), 0);
        // DisplayRole writes like EditRole: 80.0 Hz becomes (80.0 − 67.0) × 10 = 130.
        QVERIFY(model->setData(model->index(0, 8), 80.0, Qt::DisplayRole));
        QCOMPARE(model->row_at(0)->receiv_tpl, quint16(130));
        // A row built outside the model answers column 15 the same way: the set is refused, there
        // is no data, and only the default flags come back.
        AnalogChannelRow row(model, model->default_flags());
        QVERIFY(!row.set_column(15, 1, Qt::EditRole));
        QVERIFY(!row.column_data(15, Qt::DisplayRole).isValid());
        QCOMPARE(row.column_flags(15), model->default_flags());
    }

    // Receive criterion and transmit sub-tone kind against the columns enabled.
    void criterion_and_subtone_enable_their_columns_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<int>("subtone");
        QTest::addColumn<QString>("enabled");
        // Columns 0 to 7 and the sub-tone kind, 11, are enabled on every row. Criterion TPL adds 8
        // and DCS adds 9 and 10; sub-tone TPL adds 12, and DCS adds 13 and 14.
        const QString always = "0 1 2 3 4 5 6 7";
        QTest::newRow("carrier, none") << 0 << 0 << always + " 11";
        QTest::newRow("TPL, none") << 1 << 0 << always + " 8 11";
        QTest::newRow("DCS, none") << 2 << 0 << always + " 9 10 11";
        QTest::newRow("carrier, TPL") << 0 << 1 << always + " 11 12";
        QTest::newRow("carrier, DCS") << 0 << 2 << always + " 11 13 14";
        QTest::newRow("TPL, DCS") << 1 << 2 << always + " 8 11 13 14";
        QTest::newRow("DCS, TPL") << 2 << 1 << always + " 9 10 11 12";
        QTest::newRow("DCS, DCS") << 2 << 2 << always + " 9 10 11 13 14";
        // A kind past its list enables nothing extra, the same as carrier or no sub-tone.
        QTest::newRow("criterion beyond the list") << 3 << 1 << always + " 11 12";
        QTest::newRow("sub-tone beyond the list") << 1 << 200 << always + " 8 11";
    }
    void criterion_and_subtone_enable_their_columns()
    {
        QFETCH(int, criterion);
        QFETCH(int, subtone);
        QFETCH(QString, enabled);
        QVERIFY(model->setData(model->index(2, 7), criterion));
        QVERIFY(model->setData(model->index(2, 11), subtone));
        QCOMPARE(enabled_columns(*model, 2), enabled);
        // The other flags stay whatever the enabled state.
        for (int c = 0; c < model->columnCount(); ++c) {
            const Qt::ItemFlags f = model->flags(model->index(2, c));
            // 0x83 is ItemIsSelectable | ItemIsEditable | ItemNeverHasChildren; only ItemIsEnabled
            // varies between columns.
            QCOMPARE(int(f & ~Qt::ItemIsEnabled), 0x83);
        }
    }

    void names_refused_and_accepted_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        // A refusal carries its warning text. The reserved-word and duplicate checks are
        // case-sensitive, and a row may keep its own name.
        QTest::newRow("empty") << 0 << "" << false << "Название канала не может быть пустым";
        QTest::newRow("reserved word") << 0 << "Откл." << false << "Название \"Откл.\" недопустимо.";
        QTest::newRow("reserved word in lower case") << 0 << "откл." << true << "";
        QTest::newRow("another channel's name") << 0 << "Резерв" << false << "Название канала уже существует";
        QTest::newRow("names compare case-sensitively") << 0 << "резерв" << true << "";
        QTest::newRow("its own name") << 1 << "Ретранслятор" << true << "";
        QTest::newRow("a new name") << 2 << "Запасной" << true << "";
    }
    void names_refused_and_accepted()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        check_name(*model, row, name, accepted, warning, &owner);
    }

    void other_columns_are_taken_and_cells_outside_refused_quietly()
    {
        MessageCapture capture;
        // Only column 0 is checked; every other column accepts any value, even empty text, without
        // a message.
        for (int c = 1; c < 15; ++c)
            QVERIFY(model->validate_value(model->index(0, c), QString(), Qt::EditRole));
        // Cells outside the table (a fourth row, column 15 or an invalid index) are refused but
        // raise no message, unlike a refused name.
        QVERIFY(!model->validate_value(model->index(3, 0), "Новый", Qt::EditRole));
        QVERIFY(!model->validate_value(model->index(0, 15), "Новый", Qt::EditRole));
        QVERIFY(!model->validate_value(QModelIndex(), "Новый", Qt::EditRole));
        QVERIFY(capture.messages.isEmpty());
    }

    void a_single_channel_cannot_be_nameless()
    {
        // A model holding a single row still refuses an empty name with the warning, so the rule
        // does not depend on other rows.
        _AnalogChannelModel one(&owner);
        QVERIFY(one.add_row());
        MessageCapture capture;
        QVERIFY(!one.validate_value(one.index(0, 0), QString(), Qt::EditRole));
        QCOMPARE(capture.texts(), QStringList({"Название канала не может быть пустым"}));
    }

    // Each field loaded out of range and what the load's clamping leaves of it.
    void a_load_clamps_hostile_values_data()
    {
        QTest::addColumn<AnalogChannelRecord>("stored");
        QTest::addColumn<QString>("after");
        // Each case changes one or two fields of this all-zero record. clean is what the load
        // leaves of it, with stored frequency 1 shown as row index 0.
        const AnalogChannelRecord plain = record("A", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        const QString clean = "A|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
        AnalogChannelRecord r = plain;
        r.name = "Абвгдеёжзийклмнопрст";
        // Names are cut to their first 16 characters, the same length the name editor allows.
        QTest::newRow("20-character name") << r << "Абвгдеёжзийклмно|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
        r = plain;
        r.rx_frequency = 0;
        r.tx_frequency = 6802;
        // Stored 0 and 6802 both lie outside 1..6801, so both become entry 0.
        QTest::newRow("stored 0 and beyond UHF") << r << clean;
        r = plain;
        r.rx_frequency = 6801;
        QTest::newRow("last UHF entry stays") << r << "A|6800|0|0|0|0|0|0|0|0|0|0|0|0|0";
        r = plain;
        r.signal_a = 4;
        r.signal_b = 3;
        // Signal A, 4, exceeds the three signals and becomes 0; signal B, 3, is in range and
        // stays.
        QTest::newRow("a fourth of three signals") << r << "A|0|0|0|3|0|0|0|0|0|0|0|0|0|0";
        r = plain;
        r.rx_criterion = 3;
        r.tx_subtone = 255;
        QTest::newRow("kinds beyond their lists") << r << clean;
        r = plain;
        r.rx_tpl = 2000;
        r.tx_tpl = 1881;
        // TPL codes above 1880 are lowered to 1880 rather than reset, and DCS codes above 511 are
        // lowered to 511 in the same way.
        QTest::newRow("TPL codes above 1880") << r << "A|0|0|0|0|0|0|0|1880|0|0|0|1880|0|0";
        r = plain;
        r.rx_tpl = 1880;
        r.tx_dcs = 511;
        QTest::newRow("codes at their tops stay") << r << "A|0|0|0|0|0|0|0|1880|0|0|0|0|511|0";
        r = plain;
        r.rx_dcs = 600;
        r.tx_dcs = 65535;
        QTest::newRow("DCS codes above 511") << r << "A|0|0|0|0|0|0|0|0|511|0|0|0|511|0";
        r = plain;
        r.step_12_5 = 1;
        r.voice_correction = 1;
        r.rx_dcs_inverted = 1;
        r.tx_dcs_inverted = 1;
        // The switches set to 1 come through the load unchanged.
        QTest::newRow("switches stay") << r << "A|0|0|0|0|1|1|0|0|0|1|0|0|0|1";
    }
    void a_load_clamps_hostile_values()
    {
        QFETCH(AnalogChannelRecord, stored);
        QFETCH(QString, after);
        AnalogChannelSection s;
        s.count = 1;
        s.records[0] = stored;
        load_configuration(*model, s, FrequencyBand::UHF);
        const AnalogChannelRow& r = *model->row_at(0);
        const QString got = QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14|%15")
                                .arg(r.name)
                                .arg(r.channel_receiv)
                                .arg(r.channel_transmit)
                                .arg(r.signal_calling1)
                                .arg(r.signal_calling2)
                                .arg(int(r.freq_step))
                                .arg(int(r.corr_voice))
                                .arg(r.receiv_canon)
                                .arg(r.receiv_tpl)
                                .arg(r.receiv_dcs)
                                .arg(int(r.receiv_inv_dcs))
                                .arg(r.transmit_subton)
                                .arg(r.transmit_tpl)
                                .arg(r.transmit_dcs)
                                .arg(int(r.transmit_inv_dcs));
        QCOMPARE(got, after);
    }

    // Kept as the model's rule: a value set out of range is shown through entry 0 and saved as it is;
    // the next load clamps it.
    void a_value_set_out_of_range_is_saved_as_it_is()
    {
        // Criterion 9 and signal 12 lie outside their lists. They are shown as entry 0, and the
        // signal's raw role reports 0, yet the save writes both as they were set.
        QVERIFY(model->setData(model->index(2, 7), 9));
        QVERIFY(model->setData(model->index(2, 3), 12));
        QCOMPARE(model->data(model->index(2, 7)).toString(), QString("Несущая"));
        QCOMPARE(model->data(model->index(2, 3), raw_value_role), QVariant(0));
        AnalogChannelSection s;
        model->save_to_image(s);
        QCOMPARE(s.records[2].rx_criterion, quint8(9));
        QCOMPARE(s.records[2].signal_a, quint8(12));
    }

    void a_copy_keeps_everything_but_the_name()
    {
        QVERIFY(model->setData(model->index(0, 0), "Base"));
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // The copy is appended as row 3 with a single rowsInserted, and its name is empty so it
        // does not duplicate its source's name.
        model->create_copy(0);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0].at(1).toInt(), 3);
        QCOMPARE(model->data(model->index(3, 0)).toString(), QString());
        for (int c = 1; c < 15; ++c)
            QCOMPARE(model->data(model->index(3, c), raw_value_role),
                     model->data(model->index(0, c), raw_value_role));
        // The copied row's stored flags are 0xA3, which is the 0x83 seen above plus ItemIsEnabled
        // (0x20).
        QCOMPARE(int(model->row_at(3)->flags), 0xA3);
        // A new row is the prototype: empty name, every value 0.
        QVERIFY(model->add_row());
        const AnalogChannelRow& fresh = *model->row_at(4);
        QCOMPARE(fresh.name, QString());
        QCOMPARE(fresh.channel_receiv + fresh.channel_transmit + fresh.signal_calling1 + fresh.receiv_canon +
                     fresh.receiv_tpl + fresh.receiv_dcs + fresh.transmit_subton + fresh.transmit_dcs,
                 0);
        QCOMPARE(model->data(model->index(4, 1)).toString(), QString("401.0000 МГц"));
    }

    void set_row_values_announces_the_fifteen_columns_in_order()
    {
        // A row built from another takes its values but not its name; copy_column then takes
        // column 0 across explicitly.
        auto edited = QSharedPointer<AnalogChannelRow>::create(*model->row_at(1), model->default_flags());
        QCOMPARE(edited->name, QString());
        edited->copy_column(*model->row_at(1), 0);
        edited->receiv_canon = 1;
        edited->transmit_dcs = 7;
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // set_row_values replaces the row's values and announces each of the fifteen columns as a
        // separate cell, in column order.
        model->set_row_values(1, edited);
        QStringList expected;
        for (int c = 0; c < 15; ++c)
            expected << QString("1,%1").arg(c);
        QCOMPARE(cells_of(changed), expected);
        QCOMPARE(model->row_at(1)->name, QString("Ретранслятор"));
        QCOMPARE(model->row_at(1)->receiv_canon, quint8(1));
        QCOMPARE(model->row_at(1)->transmit_dcs, quint16(7));
        changed.clear();
        // A row past the end, a negative row and a null row are all ignored without a signal.
        model->set_row_values(3, edited);
        model->set_row_values(-1, edited);
        model->set_row_values(0, nullptr);
        QCOMPARE(changed.size(), 0);
    }

    void a_removal_of_nothing_changes_nothing_and_says_so()
    {
        QSignalSpy about(model, &QAbstractItemModel::rowsAboutToBeRemoved);
        // Removing a missing row, erasing from −1 and clearing an empty model each return false
        // before any rowsAboutToBeRemoved.
        QVERIFY(!model->remove_row(3));
        QVERIFY(!model->erase_rows(-1, 1));
        _AnalogChannelModel empty(&owner);
        QVERIFY(!empty.remove_all_rows());
        QCOMPARE(about.size(), 0);
        QVERIFY(model->remove_row(0));
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(model->remove_all_rows());
        QCOMPARE(model->rowCount(), 0);
    }

    // --- call-signal upkeep, driven by the real signals model ---

    void removing_a_signal_moves_and_clears_references()
    {
        // The references become {1,3} {0,2} {2,3}, so signal № 2 is now used by rows 1 and 2.
        QVERIFY(model->setData(model->index(2, 3), 2));
        QVERIFY(model->setData(model->index(2, 4), 3));
        QCOMPARE(references(), QList<int>({1, 3, 0, 2, 2, 3}));
        UpkeepLog log(model);
        // Removing signal № 2 clears every reference to it and moves № 3 down to № 2, so
        // {1,3,0,2,2,3} becomes {1,2,0,0,0,2}. Every row announces columns 3 and 4, whether
        // changed or not.
        QVERIFY(signal_model->remove_row(signal_model->index(1, 0)));
        QCOMPARE(references(), QList<int>({1, 2, 0, 0, 0, 2}));
        QCOMPARE(signal_names(), QStringList({"-", "№ 1", "№ 2"}));
        QCOMPARE(log.take(), signal_cells(3));
        QCOMPARE(model->data(model->index(2, 4)).toString(), QString("№ 2"));
        // All the rest.
        QVERIFY(signal_model->remove_row(signal_model->index(0, 0)));
        QVERIFY(signal_model->remove_row(signal_model->index(0, 0)));
        QCOMPARE(references(), QList<int>({0, 0, 0, 0, 0, 0}));
        QCOMPARE(signal_names(), QStringList({"-"}));
        QCOMPARE(log.take(), signal_cells(3) + signal_cells(3));
        // Nothing left to remove: nothing happens.
        model->signals_row_del(QModelIndex(), 0, 0);
        QCOMPARE(log.take(), QStringList());
    }

    void a_signal_added_at_the_end_moves_nothing()
    {
        UpkeepLog log(model);
        // An appended signal shifts no reference, but each row still announces columns 3 and 4.
        QVERIFY(signal_model->add_row());
        QCOMPARE(references(), QList<int>({1, 3, 0, 2, 0, 0}));
        QCOMPARE(signal_names(), QStringList({"-", "№ 1", "№ 2", "№ 3", "№ 4"}));
        QCOMPARE(log.take(), signal_cells(3));
        QComboBox combo;
        // The combo editor of a signal column lists "-" and every signal.
        model->setup_combo_editor(model->index(0, 3), &combo);
        QCOMPARE(combo.count(), 5);
        QCOMPARE(combo.itemText(4), QString("№ 4"));
    }

    // The signals model inserts where it is asked to; references behind the point follow.
    void a_signal_inserted_before_others_shifts_the_references_behind_it()
    {
        UpkeepLog log(model);
        // Two signals inserted at row 1 become № 2 and № 3. Reference 3 moves to 5 and 2 moves to
        // 4, while 1 and 0 stay. Inserting at row 0 then raises every non-zero reference by one.
        QVERIFY(signal_model->insertRows(1, 2, QModelIndex()));
        QCOMPARE(references(), QList<int>({1, 5, 0, 4, 0, 0}));
        QCOMPARE(signal_names(), QStringList({"-", "№ 1", "№ 2", "№ 3", "№ 4", "№ 5"}));
        QCOMPARE(log.take(), signal_cells(3));
        QVERIFY(signal_model->insertRows(0, 1, QModelIndex()));
        QCOMPARE(references(), QList<int>({2, 6, 0, 5, 0, 0}));
    }

    void a_removal_reaching_past_the_signals_is_cut()
    {
        QVERIFY(model->setData(model->index(2, 3), 3));
        UpkeepLog log(model);
        // Rows 1 to 9 out of three signals are cut to rows 1 and 2. № 2 and № 3 go, so references
        // 2 and 3 become 0.
        model->signals_row_del(QModelIndex(), 1, 9);
        QCOMPARE(signal_names(), QStringList({"-", "№ 1"}));
        QCOMPARE(references(), QList<int>({1, 0, 0, 0, 0, 0}));
        QCOMPARE(log.take(), signal_cells(3));
        model->signals_row_del(QModelIndex(), 1, 1); // start at the end: nothing
        // A range whose last row is below its first is ignored, for a removal and an insertion
        // alike.
        model->signals_row_del(QModelIndex(), 0, -1);
        model->signals_row_add(QModelIndex(), 1, 0);
        QCOMPARE(log.take(), QStringList());
    }

    void tone_rows_inside_a_signal_are_ignored()
    {
        AnalogSignalSection s;
        s.count = 2;
        // Signal 0 is a manual signal whose tone elements appear as child rows of its index in the
        // signals model.
        s.records[0].type = AnalogSignalRecord::manual_type;
        s.records[0].element_count = 2;
        s.records[0].elements[0] = {1000, 500};
        s.records[0].elements[1] = {1500, 500};
        s.records[1].type = 1;
        s.records[1].element_count = 1;
        s.records[1].elements[0] = {700, 1000};
        load_configuration(*signal_model, s);
        // The list is rebuilt by hand because the signals were loaded into the signals model on
        // its own.
        model->rebuild_lists();
        QCOMPARE(signal_names(), QStringList({"-", "№ 1", "№ 2"}));
        QVERIFY(model->setData(model->index(2, 3), 2));
        const QList<int> before = references();
        UpkeepLog log(model);
        const QModelIndex manual = signal_model->index(0, 0);
        QCOMPARE(signal_model->rowCount(manual), 2);
        // Adding and removing tone elements are child-row changes under signal 0. The list and
        // references stay as they were, and nothing is announced.
        signal_model->add_tone_element(manual);
        QCOMPARE(signal_model->rowCount(manual), 3);
        QVERIFY(signal_model->remove_tone_element(signal_model->index(0, 0, manual)));
        QVERIFY(signal_model->remove_tone_element(signal_model->index(0, 0, manual)));
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(references(), before);
        QCOMPARE(signal_names(), QStringList({"-", "№ 1", "№ 2"}));
    }

    void signals_added_at_start_up_find_the_list()
    {
        _AnalogChannelModel fresh(&owner);
        ModelComplaints::attach(&fresh);
        // Without a signals model, the list holds only "-".
        QCOMPARE(fresh.signal_names(), QStringList({"-"}));
        _AnalogSignalModel start_up(&owner);
        fresh.set_signals_model(&start_up);
        // Setting the same model twice links it once, so each added signal appears in the list
        // once.
        fresh.set_signals_model(&start_up); // the same model again: one link
        QVERIFY(start_up.add_row());
        QVERIFY(start_up.add_row());
        QCOMPARE(fresh.signal_names(), QStringList({"-", "№ 1", "№ 2"}));
        QVERIFY(fresh.add_row());
        QVERIFY(fresh.setData(fresh.index(0, 4), 2));
        QCOMPARE(fresh.data(fresh.index(0, 4)).toString(), QString("№ 2"));
        // After unlinking, newly added signals no longer reach the list, which keeps its three
        // entries.
        fresh.set_signals_model(nullptr);
        QVERIFY(start_up.add_row());
        QCOMPARE(fresh.signal_names().size(), 3);
    }

    void a_destroyed_signals_model_is_forgotten()
    {
        // Once the signals model is deleted, the channel model reports none, and later signal
        // notices change nothing.
        delete signal_model;
        signal_model = nullptr;
        QVERIFY(!model->signals_model());
        UpkeepLog log(model);
        model->signals_row_add(QModelIndex(), 3, 3);
        model->signals_row_del(QModelIndex(), 0, 0);
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(references(), QList<int>({1, 3, 0, 2, 0, 0}));
        // The next load has no signals to offer.
        load_configuration(*model, sample_section(), FrequencyBand::UHF);
        QCOMPARE(signal_names(), QStringList({"-"}));
        QCOMPARE(references(), QList<int>({0, 0, 0, 0, 0, 0}));
    }

    // --- views, delegates and widths ---

    void table_view_gets_delegates_widths_and_fixed_rows()
    {
        QTableView view;
        // Installs the model, a fixed row height, the fifteen column widths and an editor delegate
        // for each column.
        model->setup_table_view(&view);
        QCOMPARE(view.model(), model);
        QCOMPARE(view.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        const QList<int> widths = {300, 150, 150, 130, 130, 110, 140, 185, 130, 100, 130, 110, 140, 120, 150};
        for (int c = 0; c < 15; ++c) {
            QCOMPARE(view.columnWidth(c), widths[c]);
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), headers[c]);
        }
        auto* name = qobject_cast<EditNameItemDelegate*>(view.itemDelegateForColumn(0));
        QVERIFY(name);
        // The name delegate allows 16 characters, the same cut a load applies.
        QCOMPARE(name->max_length(), 16);
        for (const int c : {1, 2, 3, 4, 5, 6, 7, 10, 11, 14})
            QVERIFY2(qobject_cast<QComboBoxItem*>(view.itemDelegateForColumn(c)), qPrintable(QString::number(c)));
        for (const int c : {8, 12})
            QVERIFY(qobject_cast<QDoubleSpinboxItem*>(view.itemDelegateForColumn(c)));
        for (const int c : {9, 13})
            QVERIFY(qobject_cast<QLineEditItem*>(view.itemDelegateForColumn(c)));
        QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QString("1"));
        QCOMPARE(model->columnCount(), 15);
        // A second table (the scan-group editor's) takes remembered widths later.
        QTableView second;
        model->setup_table_view(&second);
        second.setColumnWidth(4, 20);
        // apply_column_widths puts the stored width back over one set by hand, so 20 returns to
        // 130.
        model->apply_column_widths(&second);
        QCOMPARE(second.columnWidth(4), 130);
    }

    void editor_setups_of_the_tone_and_code_cells()
    {
        QDoubleSpinBox spin;
        // The transmit TPL spin box runs from 67 to 255 Hz in steps of 0.1, with one decimal.
        model->setup_double_spin_editor(model->index(0, 12), &spin);
        QCOMPARE(spin.minimum(), 67.0);
        QCOMPARE(spin.maximum(), 255.0);
        QCOMPARE(spin.singleStep(), 0.1);
        QCOMPARE(spin.decimals(), 1);
        QCOMPARE(spin.suffix(), QString(" Гц"));
        QDoubleSpinBox untouched;
        // Setup for a column that is not TPL leaves the spin box at Qt's default maximum of 99.99.
        model->setup_double_spin_editor(model->index(0, 9), &untouched);
        QCOMPARE(untouched.maximum(), 99.99);
        QLineEdit edit;
        model->setup_line_editor(model->index(0, 9), &edit);
        // Set up twice on the same line edit, for a receive and then a transmit DCS cell, it still
        // ends with one validator.
        model->setup_line_editor(model->index(1, 13), &edit);
        QCOMPARE(edit.maxLength(), 3);
        QCOMPARE(edit.inputMask(), QString("999"));
        QVERIFY(edit.validator());
        QCOMPARE(edit.findChildren<QValidator*>().size(), 1);
        QString text = "078";
        int pos = 0;
        // The validator refuses a digit 8, and the 999 mask limits the entry to three digits.
        QCOMPARE(edit.validator()->validate(text, pos), QValidator::Invalid);
        text = "077";
        QCOMPARE(edit.validator()->validate(text, pos), QValidator::Acceptable);
        QLineEdit other;
        // A column that is not DCS leaves the line edit unmasked, and a TPL cell gives a combo no
        // items.
        model->setup_line_editor(model->index(0, 8), &other);
        QCOMPARE(other.inputMask(), QString());
        QComboBox combo;
        model->setup_combo_editor(model->index(0, 8), &combo);
        QCOMPARE(combo.count(), 0);
    }

    void a_code_edit_keeps_one_selected_character()
    {
        QLineEdit edit;
        model->setup_line_editor(model->index(0, 9), &edit);
        model->setup_line_editor(model->index(0, 9), &edit); // one connection all the same
        // The edit keeps a single character selected: selecting all, or selecting from position 1,
        // leaves the first character selected from position 0.
        edit.setText("123");
        edit.selectAll();
        QCOMPARE(edit.selectedText(), QString("1"));
        edit.setSelection(1, 2);
        QCOMPARE(edit.selectionStart(), 0);
        QCOMPARE(edit.selectedText(), QString("1"));
        model->ClearSelect(); // no sender: nothing
    }

    void a_code_typed_into_the_table_is_stored_in_octal()
    {
        QTableView view;
        model->setup_table_view(&view);
        QAbstractItemDelegate* delegate = view.itemDelegateForColumn(9);
        const QModelIndex cell = model->index(1, 9);
        QStyleOptionViewItem option;
        // The column 9 delegate builds the line edit and fills it with the octal text, then writes
        // it back. Typing 745 stores octal 0745, which is 485.
        QScopedPointer<QWidget> editor(delegate->createEditor(view.viewport(), option, cell));
        auto* edit = qobject_cast<QLineEdit*>(editor.data());
        QVERIFY(edit);
        delegate->setEditorData(edit, cell);
        QCOMPARE(edit->text(), QString("123"));
        edit->setText("745");
        delegate->setModelData(edit, model, cell);
        QCOMPARE(model->row_at(1)->receiv_dcs, quint16(0745));
        QCOMPARE(model->data(cell).toString(), QString("745"));
    }

    void column_widths_are_remembered_under_their_keys()
    {
        // One settings key per column, in column order.
        const QList<QByteArray> keys = {
            "Column_Name",           "Column_ChannelReceiv", "Column_ChannelTransmit", "Column_SignalCalling1",
            "Column_SignalCalling2", "Column_FreqStep",      "Column_CorrVoice",       "Column_Receiv_Canon",
            "Column_Receiv_TPL",     "Column_Receiv_DCS",    "Column_Receiv_InvDCS",   "Column_Transmit_Subton",
            "Column_Transmit_TPL",   "Column_Transmit_DCS",  "Column_Transmit_InvDCS"};
        QCOMPARE(model->column_keys(), keys);
        QTableView view;
        model->setup_table_view(&view);
        view.setColumnWidth(1, 171);
        view.setColumnWidth(14, 99);
        _AnalogChannelModel other(&owner);
        QTableView other_view;
        other.setup_table_view(&other_view);
        // Widths saved from one view under "AnalogChannelTable" reach another model's view.
        // Untouched columns keep their defaults, and a view set up later also gets the remembered
        // widths.
        QVERIFY(widths_round_trip(*model, view, "AnalogChannelTable", other, other_view));
        QCOMPARE(other_view.columnWidth(1), 171);
        QCOMPARE(other_view.columnWidth(14), 99);
        QCOMPARE(other_view.columnWidth(0), 300);
        QTableView later;
        other.setup_table_view(&later);
        QCOMPARE(later.columnWidth(1), 171);
    }

    // --- the configuration image ---

    void load_edit_save_decode_load()
    {
        QVERIFY(model->setData(model->index(0, 0), "Дежурная часть"));
        // Row index 6000 is saved as 6001, and 123.0 Hz as (123.0 − 67.0) × 10 = 560. DCS 745 is
        // saved as octal 0745.
        QVERIFY(model->setData(model->index(0, 2), 6000));
        QVERIFY(model->setData(model->index(1, 8), 123.0));
        QVERIFY(model->setData(model->index(1, 9), "745"));
        QVERIFY(model->setData(model->index(2, 4), 3));
        QVERIFY(model->setData(model->index(2, 14), 1));
        model->create_copy(1);
        QVERIFY(model->setData(model->index(3, 0), "Копия"));
        ConfigImage image;
        // The call signals the references point at (fixed tones), so the clean-up keeps them.
        image.analog_signals.count = 3;
        for (int i = 0; i < 3; ++i)
            image.analog_signals.records[size_t(i)].element_count = 1;
        model->save_to_image(image.analog_channels);
        QCOMPARE(image.analog_channels.records[0].tx_frequency, quint16(6001));
        QCOMPARE(image.analog_channels.records[1].rx_tpl, quint16(560));
        QCOMPARE(image.analog_channels.records[1].rx_dcs, quint16(0745));
        ConfigImage back;
        // through_codec encodes the image and decodes it into back; a non-empty result describes
        // the failure.
        const QString failure = through_codec(image, analog_channels_block, back);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        _AnalogChannelModel loaded(&owner);
        _AnalogSignalModel loaded_signals(&owner);
        // The loading side needs three signals as well, since a load without them clamps the
        // signal references, as a_destroyed_signals_model_is_forgotten shows.
        for (int i = 0; i < 3; ++i)
            QVERIFY(loaded_signals.add_row());
        loaded.set_signals_model(&loaded_signals);
        ModelComplaints::attach(&loaded);
        load_configuration(loaded, back.analog_channels, FrequencyBand::UHF);
        QCOMPARE(loaded.rowCount(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 15; ++c)
                QCOMPARE(loaded.data(loaded.index(r, c)), model->data(model->index(r, c)));
        QCOMPARE(loaded.data(loaded.index(0, 2)).toString(), QString("476.0000 МГц"));
        QCOMPARE(loaded.data(loaded.index(1, 8)).toString(), QString("123.0 Гц"));
        QCOMPARE(loaded.data(loaded.index(2, 4)).toString(), QString("№ 3"));
    }

    void save_writes_at_most_the_section_capacity()
    {
        // Adds rows until there are capacity + 3 = 203.
        for (int i = model->rowCount(); i < AnalogChannelSection::capacity + 3; ++i)
            QVERIFY(model->add_row());
        QCOMPARE(model->rowCount(), 203);
        QVERIFY(model->setData(model->index(199, 0), "Последний"));
        QVERIFY(model->setData(model->index(200, 0), "Лишний"));
        AnalogChannelSection s;
        model->save_to_image(s);
        // The save keeps the first 200 rows in order; row 200, "Лишний", is not written.
        QCOMPARE(s.count, 200);
        QCOMPARE(s.records[199].name, QString("Последний"));
        QCOMPARE(s.records[0].name, QString("Дежурный"));
    }

    void a_load_is_one_reset_and_nothing_else()
    {
        UpkeepLog log(model);
        // A load announces a single model reset with no cell signals, and it switches the band to
        // VHF.
        load_configuration(*model, sample_section(), FrequencyBand::VHF);
        QCOMPARE(log.take(), QStringList({"reset"}));
        QCOMPARE(model->band(), FrequencyBand::VHF);
    }
};

// Runs this test class together with the shared battery that channels_battery describes.
ZQ_MODEL_TEST_MAIN(AnalogChannelModelTest, channels_battery())
#include "tst_analog_channel_model.moc"
