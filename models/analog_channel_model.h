#pragma once
// The radio's analog channels (block 5): up to 200 channels, each a name, a receive and a transmit
// frequency (positions in the band frequency list), two call signals, bandwidth, voice correction
// and the receive and transmit sub-tone settings (a CTCSS tone or a DCS code with its inversion).
// The call-signal references follow the top-level rows of the call and tone signals model; other
// models refer to channels by row and follow this model through its standard item-model signals.

#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include "config/config_image.h"
#include "models/band_frequencies.h"
#include "widgets/row_list_model.h"

class _AnalogChannelModel;
class _CurrentAnalogChannel;

struct AnalogChannelRow : TableRow<AnalogChannelRow, _AnalogChannelModel> {
    // Receive criterion and transmit sub-tone kind.
    enum : quint8 { carrier = 0, by_tpl = 1, by_dcs = 2 };
    static constexpr quint16 max_tpl_code = 1880; // 255.0 Hz
    static constexpr quint16 max_dcs_code = 511;  // DCS 777

    using TableRow::TableRow;
    // Names are unique, so a copy starts without one.
    AnalogChannelRow(const AnalogChannelRow& other, Qt::ItemFlags flags) : AnalogChannelRow(other)
    {
        as_copy(flags);
    }

    static const ColumnTable<AnalogChannelRow>& columns();

    // TPL tone codes: Hz = code / 10 + 67; a frequency gives the nearest code (halves away from
    // zero), kept in 16 bits.
    static double tpl_hz(quint16 code);
    static quint16 tpl_code(double hz);
    // DCS codes: three octal digits with leading zeros ("023" is 19); a text that is not an octal
    // number gives 0.
    static QString dcs_text(quint16 code);
    static quint16 dcs_code(const QString& text);

    // The list of the owning model's band (VHF without a model).
    const QStringList& frequency_list() const;

    QString name;
    quint16 channel_receiv = 0; // position in the band frequency list
    quint16 channel_transmit = 0;
    quint8 signal_calling1 = 0; // call signal row + 1, 0 for none
    quint8 signal_calling2 = 0;
    bool freq_step = false;  // false 25 kHz, true 12.5 kHz
    bool corr_voice = false; // false on, true off
    quint8 receiv_canon = 0; // carrier, TPL or DCS
    quint16 receiv_tpl = 0;
    quint16 receiv_dcs = 0;
    bool receiv_inv_dcs = false;
    quint8 transmit_subton = 0; // none, TPL or DCS
    quint16 transmit_tpl = 0;
    quint16 transmit_dcs = 0;
    bool transmit_inv_dcs = false;
};

class _AnalogChannelModel : public RowListModel<AnalogChannelRow> {
    Q_OBJECT
public:
    explicit _AnalogChannelModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    const QStringList step_names = {QStringLiteral("25 кГц"), QStringLiteral("12.5 кГц")};
    const QStringList voice_names = {QStringLiteral("После/предкоррекция"), QStringLiteral("Нет")};
    const QStringList criterion_names = {QStringLiteral("Несущая"), QStringLiteral("TPL"), QStringLiteral("DCS")};
    const QStringList subtone_names = {QStringLiteral("Без субтона"), QStringLiteral("TPL"),
                                       QStringLiteral("DCS")};
    const QStringList inversion_names = {QStringLiteral("Откл."), QStringLiteral("Вкл.")};
    const BandFrequencies band_frequencies;

    // The band of the loaded configuration; it chooses the frequency list.
    FrequencyBand band() const { return band_; }
    const QStringList& frequency_list() const { return band_frequencies.list(band_); }
    // "-", then "№ 1" .. "№ n" for the n call signals.
    const QStringList& signal_names() const { return signal_names_; }

    // Names: never "Откл.", never empty, never another channel's; the other columns are taken.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;
    // The call-signal labels from the linked signals model.
    void rebuild_lists() override;

    // Called inside the configuration load's reset, with the hardware section's band;
    // rebuild_lists and normalize_rows follow.
    void load_from_image(const AnalogChannelSection& section, FrequencyBand band);
    void save_to_image(AnalogChannelSection& section) const;

    // Follows the call signals' top-level rows (null: none).
    void set_signals_model(QObject* signals_model);
    QAbstractItemModel* signals_model() const { return signals_model_; }

    // Binds the channel editor's form to this model (defined with the editor).
    void bind_editor_form(QSharedPointer<_CurrentAnalogChannel>& editor);

signals:
    // The choice list of a column changed: an editor refills that column's combo box.
    void changed_column_in_channel(int col);

public slots:
    void signals_row_add(const QModelIndex& parent, int start, int end);
    void signals_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_signals();
    // A DCS code edit never holds more than one selected character.
    void ClearSelect();

private:
    // dataChanged of the two call-signal cells of every row, row by row.
    void announce_signal_columns();

    FrequencyBand band_ = FrequencyBand::VHF;
    QStringList signal_names_ = {QStringLiteral("-")};
    QPointer<QAbstractItemModel> signals_model_;
};
