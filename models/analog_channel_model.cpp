/*
 * Defines the analog-channel columns, which describe how each row field is shown, edited, stored,
 * clamped and enabled. It also converts TPL frequencies and DCS codes to and from the stored
 * codes, copies rows to and from the records of an image section, and keeps each row's two signal
 * references pointing at the right entries when a followed signals model gains or loses rows.
 * Signal references index signal_names_, where 0 is "-". The signal columns sit at indices 3 and
 * 4, as built in columns().
 */
#include "models/analog_channel_model.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "widgets/q_text_validator.h"

namespace {

using R = AnalogChannelRow;

// A choice list of the owning model; rows without a model (never made by the model itself) have
// empty lists.
template <const QStringList _AnalogChannelModel::*List>
const QStringList& model_list(const R& r)
{
    // The list is chosen through a member pointer to the model. A row without a model gets a
    // shared empty list.
    static const QStringList none;
    return r.model ? r.model->*List : none;
}

const QStringList& signal_list(const R& r)
{
    // A row without a model still shows reference 0 as "-".
    static const QStringList none_but_off = {QStringLiteral("-")};
    return r.model ? r.model->signal_names() : none_but_off;
}

const QStringList& frequency_list_of(const R& r)
{
    return r.frequency_list();
}

// The cell shows tpl_hz of the stored code, and an edit stores tpl_code of the spin value, which
// runs from 67.0 to 255.0 Hz in steps of 0.1. The cell is editable only while the kind field
// selects TPL.
ColumnSpec<R> tpl_column(const QString& header, const QByteArray& key, quint16 width, quint16 R::*field,
                         quint8 R::*kind)
{
    ColumnSpec<R> c = field_column(header, key, width, field);
    c.editor = CellEditor::double_spin;
    c.raw = [field](const R& r) { return QVariant(R::tpl_hz(r.*field)); };
    c.text = [field](const R& r) { return QVariant(QStringLiteral("%1 Гц").arg(R::tpl_hz(r.*field), 0, 'f', 1)); };
    c.store = [field](R& r, const QVariant& v) { r.*field = R::tpl_code(v.toDouble()); };
    c.clamp = [field](R& r) { r.*field = std::min(r.*field, R::max_tpl_code); };
    c.setup_double_spin = [](const R&, QDoubleSpinBox* spin) {
        spin->setDecimals(1);
        spin->setRange(67.0, 255.0);
        spin->setSingleStep(0.1);
        spin->setSuffix(QStringLiteral(" Гц"));
    };
    c.enabled = [kind](const R& r) { return r.*kind == R::by_tpl; };
    return c;
}

// The cell shows the code as three octal digits, and an edit parses the text back as octal. The
// input mask and the [0-7]{3} validator limit the text to three octal digits.
ColumnSpec<R> dcs_column(const QString& header, const QByteArray& key, quint16 width, quint16 R::*field,
                         quint8 R::*kind)
{
    ColumnSpec<R> c = field_column(header, key, width, field);
    c.editor = CellEditor::line;
    c.raw = [field](const R& r) { return QVariant(R::dcs_text(r.*field)); };
    c.text = nullptr; // the raw text
    c.store = [field](R& r, const QVariant& v) { r.*field = R::dcs_code(v.toString()); };
    c.clamp = [field](R& r) { r.*field = std::min(r.*field, R::max_dcs_code); };
    c.setup_line = [](const R& r, QLineEdit* edit) {
        edit->setMaxLength(3);
        edit->setInputMask(QStringLiteral("999"));
        // The editor sets the same edit up once per binding; one validator is enough.
        auto* validator = dynamic_cast<const QTextValidator*>(edit->validator());
        if (!validator || validator->parent() != edit) {
            auto* own = new QTextValidator(edit);
            own->pattern = QStringLiteral("[0-7]{3}");
            edit->setValidator(own);
        }
        // UniqueConnection keeps repeated setups from connecting ClearSelect more than once.
        if (r.model)
            QObject::connect(edit, SIGNAL(selectionChanged()), r.model, SLOT(ClearSelect()), Qt::UniqueConnection);
    };
    c.enabled = [kind](const R& r) { return r.*kind == R::by_dcs; };
    return c;
}

} // namespace

// The table is built once and shared by every row. Column order fixes the indices: 0 is the name,
// 1 and 2 the frequencies, 3 and 4 the signals, which announce_signal_columns depends on.
const ColumnTable<AnalogChannelRow>& AnalogChannelRow::columns()
{
    using M = _AnalogChannelModel;
    static const ColumnTable<R> table = [] {
        // The DCS inversion columns are editable only while their criterion or subtone field
        // selects DCS.
        const auto by_dcs = [](quint8 R::*kind) { return [kind](const R& r) { return r.*kind == R::by_dcs; }; };
        ColumnTable<R> t;
        t << name_column("Название канала", "Column_Name", 300, &R::name);
        t << choice_column("Частота\nприема", "Column_ChannelReceiv", 150, &R::channel_receiv, frequency_list_of);
        t << choice_column("Частота\nпередачи", "Column_ChannelTransmit", 150, &R::channel_transmit,
                           frequency_list_of);
        t << choice_column("Сигнал вызова \"А\"", "Column_SignalCalling1", 130, &R::signal_calling1, signal_list);
        t << choice_column("Сигнал вызова \"Б\"", "Column_SignalCalling2", 130, &R::signal_calling2, signal_list);
        t << choice_column("Ширина полосы канала", "Column_FreqStep", 110, &R::freq_step,
                           model_list<&M::step_names>);
        t << choice_column("Коррекция голоса", "Column_CorrVoice", 140, &R::corr_voice,
                           model_list<&M::voice_names>);
        t << choice_column("Прием. Критерий приема звука", "Column_Receiv_Canon", 185, &R::receiv_canon,
                           model_list<&M::criterion_names>);
        t << tpl_column("Прием. Частота TPL", "Column_Receiv_TPL", 130, &R::receiv_tpl, &R::receiv_canon);
        t << dcs_column("Прием. Код DCS", "Column_Receiv_DCS", 100, &R::receiv_dcs, &R::receiv_canon);
        t << choice_column("Прием. Инверсия DCS", "Column_Receiv_InvDCS", 130, &R::receiv_inv_dcs,
                           model_list<&M::inversion_names>)
                 .enabled_when(by_dcs(&R::receiv_canon));
        t << choice_column("Передача. Субтон", "Column_Transmit_Subton", 110, &R::transmit_subton,
                           model_list<&M::subtone_names>);
        t << tpl_column("Передача. Частота TPL", "Column_Transmit_TPL", 140, &R::transmit_tpl,
                        &R::transmit_subton);
        t << dcs_column("Передача. Код DCS", "Column_Transmit_DCS", 120, &R::transmit_dcs, &R::transmit_subton);
        t << choice_column("Передача. Инверсия DCS", "Column_Transmit_InvDCS", 150, &R::transmit_inv_dcs,
                           model_list<&M::inversion_names>)
                 .enabled_when(by_dcs(&R::transmit_subton));
        return t;
    }();
    return table;
}

// A code counts tenths of a hertz above 67 Hz: 1234 gives 190.4 Hz.
double AnalogChannelRow::tpl_hz(quint16 code)
{
    return code / 10.0 + 67.0;
}

// For example, 100.0 Hz gives round(33.0 * 10) = 330. NaN or infinite input gives 0.
quint16 AnalogChannelRow::tpl_code(double hz)
{
    const double steps = std::round((hz - 67.0) * 10.0);
    if (!std::isfinite(steps))
        return 0;
    // Only the low 16 bits are kept; the bound keeps the conversion defined for any double.
    return quint16(qint64(std::clamp(steps, -2147483648.0, 2147483647.0)));
}

// Zero-padded octal, three digits wide: 23 gives "027".
QString AnalogChannelRow::dcs_text(quint16 code)
{
    return QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0'));
}

// "027" gives 23, and text that does not parse as octal gives 0.
quint16 AnalogChannelRow::dcs_code(const QString& text)
{
    bool ok = false;
    const qulonglong code = text.toULongLong(&ok, 8);
    return ok ? quint16(code) : 0;
}

// Without a model, the VHF list of a shared BandFrequencies is used.
const QStringList& AnalogChannelRow::frequency_list() const
{
    static const BandFrequencies lists;
    return model ? model->frequency_list() : lists.vhf;
}

_AnalogChannelModel::_AnalogChannelModel(QWidget* owner, QObject* parent) : RowListModel(owner, parent) {}

bool _AnalogChannelModel::validate_value(const QModelIndex& index, const QVariant& value, int)
{
    return validate_unique_name(index, value, 0, QStringLiteral("Название канала не может быть пустым"),
                                QStringLiteral("Название канала уже существует"));
}

// Entry 0 is "-", followed by "№ 1" to "№ n". For example, 3 signal rows give 4 names, and a
// reference of 2 shows "№ 2".
void _AnalogChannelModel::rebuild_lists()
{
    const int n = signals_model_ ? signals_model_->rowCount(QModelIndex()) : 0;
    QStringList names;
    names.reserve(n + 1);
    names << QStringLiteral("-");
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("№ %1").arg(i);
    signal_names_ = names;
}

void _AnalogChannelModel::load_from_image(const AnalogChannelSection& section, FrequencyBand band)
{
    // The band is stored before the rows are loaded. Single-byte flags become true when they are
    // nonzero.
    band_ = BandFrequencies::guarded(band);
    load_rows(section, [&section](AnalogChannelRow& row, int i) {
        const AnalogChannelRecord& record = section.records[size_t(i)];
        row.name = record.name;
        row.channel_receiv = BandFrequencies::position_from_record(record.rx_frequency);
        row.channel_transmit = BandFrequencies::position_from_record(record.tx_frequency);
        row.signal_calling1 = record.signal_a;
        row.signal_calling2 = record.signal_b;
        row.freq_step = record.step_12_5 != 0;
        row.corr_voice = record.voice_correction != 0;
        row.receiv_canon = record.rx_criterion;
        row.receiv_tpl = record.rx_tpl;
        row.receiv_dcs = record.rx_dcs;
        row.receiv_inv_dcs = record.rx_dcs_inverted != 0;
        row.transmit_subton = record.tx_subtone;
        row.transmit_tpl = record.tx_tpl;
        row.transmit_dcs = record.tx_dcs;
        row.transmit_inv_dcs = record.tx_dcs_inverted != 0;
    });
}

void _AnalogChannelModel::save_to_image(AnalogChannelSection& section) const
{
    // Mirrors load_from_image field by field, writing each boolean back as 1 or 0.
    save_rows(section, [&section](const AnalogChannelRow& row, int i) {
        AnalogChannelRecord& record = section.records[size_t(i)];
        record.name = row.name;
        record.rx_frequency = BandFrequencies::record_from_position(row.channel_receiv);
        record.tx_frequency = BandFrequencies::record_from_position(row.channel_transmit);
        record.signal_a = row.signal_calling1;
        record.signal_b = row.signal_calling2;
        record.step_12_5 = row.freq_step ? 1 : 0;
        record.voice_correction = row.corr_voice ? 1 : 0;
        record.rx_criterion = row.receiv_canon;
        record.rx_tpl = row.receiv_tpl;
        record.rx_dcs = row.receiv_dcs;
        record.rx_dcs_inverted = row.receiv_inv_dcs ? 1 : 0;
        record.tx_subtone = row.transmit_subton;
        record.tx_tpl = row.transmit_tpl;
        record.tx_dcs = row.transmit_dcs;
        record.tx_dcs_inverted = row.transmit_inv_dcs ? 1 : 0;
    });
}

void _AnalogChannelModel::set_signals_model(QObject* signals_model)
{
    // Once the model is followed, its destruction and row inserts and removals reach the three
    // slots below.
    follow_model(signals_model_, signals_model,
                 {{SIGNAL(destroyed()), SLOT(destroy_model_signals())},
                  {SIGNAL(rowsInserted(QModelIndex, int, int)), SLOT(signals_row_add(QModelIndex, int, int))},
                  {SIGNAL(rowsRemoved(QModelIndex, int, int)), SLOT(signals_row_del(QModelIndex, int, int))}});
}

void _AnalogChannelModel::destroy_model_signals()
{
    // With the pointer cleared, later insert and remove handlers return at once.
    signals_model_ = nullptr;
}

// With 3 signals, inserting 2 rows at start 1 moves reference 2 to 4 and leaves reference 1 as it
// is. Appending at the end (start >= n) moves nothing. Names are plain numbers, so the new names
// are simply added to the end of the list.
void _AnalogChannelModel::signals_row_add(const QModelIndex& parent, int start, int end)
{
    const int count = end - start + 1;
    if (count <= 0 || !signals_model_ || parent.isValid() || start < 0)
        return;
    const int n = signal_names_.size() - 1;
    // References to signals at or after the insertion point follow them; 0 stays 0.
    if (start < n) {
        for (const RowPtr& row : rows_)
            for (quint8* ref : {&row->signal_calling1, &row->signal_calling2})
                if (*ref > start)
                    *ref = quint8(*ref + count);
    }
    for (int i = 1; i <= count; ++i)
        signal_names_ << QStringLiteral("№ %1").arg(n + i);
    announce_signal_columns();
}

// count is capped at the signals that exist. With 5 signals, removing start 1 to end 2 sends
// references 4 and 5 to 2 and 3, and the removed references 2 and 3 become 0. Only the last names
// are erased, because names are numbers.
void _AnalogChannelModel::signals_row_del(const QModelIndex& parent, int start, int end)
{
    int count = end - start + 1;
    if (!signals_model_ || signal_names_.size() <= 1 || count <= 0 || start < 0 ||
        start + 1 >= signal_names_.size() || parent.isValid())
        return;
    const int n = signal_names_.size() - 1;
    count = std::min(count, n - start);
    signal_names_.erase(signal_names_.end() - count, signal_names_.end());
    for (const RowPtr& row : rows_) {
        for (quint8* ref : {&row->signal_calling1, &row->signal_calling2}) {
            if (*ref > start + count)
                *ref = quint8(*ref - count);
            else if (*ref > start)
                *ref = 0;
        }
    }
    announce_signal_columns();
}

// An empty role list tells views that every role of the two signal columns may have changed.
void _AnalogChannelModel::announce_signal_columns()
{
    for (int r = 0; r < rows_.size(); ++r) {
        for (const int column : {3, 4}) {
            const QModelIndex cell = index(r, column);
            emit dataChanged(cell, cell, QVector<int>());
        }
    }
}

// A selection longer than one character in a DCS edit shrinks to the first character. The
// selectionChanged that this emits then finds one character and stops.
void _AnalogChannelModel::ClearSelect()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit && edit->selectedText().size() > 1)
        edit->setSelection(0, 1);
}
