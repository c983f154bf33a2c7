// The one-record shape, on a small record: one row for the root and none below it, no headers, no
// insertion or removal, the edited record behind data / setData / flags, the default record for the
// form editor, set_row_values column by column.

#include <QSignalSpy>
#include <QtTest>

#include "model_battery.h"
#include "widgets/one_record_model.h"

class SampleRecordModel;

struct SampleRecord : TableRow<SampleRecord, SampleRecordModel> {
    using TableRow::TableRow;
    // Copies another record and then hands the flags to as_copy;
    // set_row_values_takes_row_zero_only builds its source record this way with the model's
    // default flags.
    SampleRecord(const SampleRecord& other, Qt::ItemFlags flags) : SampleRecord(other) { as_copy(flags); }
    static const ColumnTable<SampleRecord>& columns();

    // These starting values also make up the default record, so its mode stays 0 however the
    // edited record changes.
    quint8 level = 3;
    quint8 mode = 0;
    bool on = false;
};

class SampleRecordModel : public OneRecordModel<SampleRecord> {
    Q_OBJECT
public:
    explicit SampleRecordModel(QWidget* owner = nullptr) : OneRecordModel(owner, nullptr) {}
    // The mode column reads its choices from this list by index, so mode 1 shows the second entry.
    const QStringList modes = {"Выкл", "Вкл"};
};

const ColumnTable<SampleRecord>& SampleRecord::columns()
{
    using R = SampleRecord;
    // The tests address columns by position: 0 is the level (1 to 10), 1 is the mode, and 2 is
    // enabled only while mode is 1.
    static const ColumnTable<R> table = {
        number_column("Уровень", {}, 0, &R::level, 1, 10),
        choice_column("Режим", {}, 0, &R::mode, [](const R& r) -> const QStringList& { return r.model->modes; }),
        field_column("Включено", {}, 0, &R::on).enabled_when([](const R& r) { return r.mode == 1; }),
    };
    return table;
}

namespace {

BatteryFixture record_battery()
{
    BatteryFixture f;
    f.shape = ModelShape::one_record;
    f.make = [](QWidget* owner) { return new SampleRecordModel(owner); };
    f.load_sample = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleRecordModel*>(m);
        model->beginResetModel();
        model->edited_row()->level = 7;
        model->edited_row()->mode = 1;
        model->normalize_rows();
        model->endResetModel();
    };
    // The values written here lie outside the level range of 1 to 10 and outside the two modes the
    // columns declare.
    f.load_hostile = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleRecordModel*>(m);
        model->beginResetModel();
        model->edited_row()->level = 200;
        model->edited_row()->mode = 9;
        model->normalize_rows();
        model->endResetModel();
    };
    f.save_differences = [](MyBaseAbstractModel* m) {
        auto* model = static_cast<SampleRecordModel*>(m);
        const auto& r = *model->edited_row();
        // This returns an empty string while the record still holds the sample's 7 and 1;
        // otherwise it returns level then mode, so level 9 with mode 0 gives "9/0".
        return r.level == 7 && r.mode == 1 ? QString() : QString("%1/%2").arg(r.level).arg(r.mode);
    };
    f.columns = {expect_spin(0, 1, 10), expect_combo(1, 2)};
    return f;
}

} // namespace

class OneRecordModelTest : public QObject {
    Q_OBJECT
private slots:
    void editor_rows_and_flags()
    {
        SampleRecordModel model;
        // Editor row 0 is the edited record and row 1 is the default record; the two are separate
        // objects.
        QCOMPARE(model.editor_row(0), model.edited_row());
        QCOMPARE(model.editor_row(1), model.default_row());
        QVERIFY(model.default_row() != model.edited_row());
        // Column 2 starts disabled because mode is 0; setting column 1 to 1 enables it through
        // enabled_when.
        QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsEnabled));
        QVERIFY(model.setData(model.index(0, 1), 1));
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEnabled);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Вкл"));
        QCOMPARE(model.default_row()->mode, quint8(0));
    }

    void set_row_values_takes_row_zero_only()
    {
        SampleRecordModel model;
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        auto source = QSharedPointer<SampleRecord>::create(*model.edited_row(), model.default_flags());
        source->level = 9;
        // A row other than 0, or a null source, is ignored and emits no dataChanged.
        model.set_row_values(1, source);
        model.set_row_values(0, nullptr);
        QCOMPARE(changed.size(), 0);
        model.set_row_values(0, source);
        QCOMPARE(model.edited_row()->level, quint8(9));
        // One signal is emitted per column, in column order, so the third one names column 2.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed[2].at(0).value<QModelIndex>(), model.index(0, 2));
    }
};

ZQ_MODEL_TEST_MAIN(OneRecordModelTest, record_battery())
#include "tst_one_record_model.moc"
