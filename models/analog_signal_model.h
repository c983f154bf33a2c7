#pragma once
// Call and tone signals (block 9) as a two-level model: the top level holds up to 16 call signals;
// a manual signal holds up to 16 tone elements as its children, a fixed signal (one of four single
// tones) none. Rows store only codes; the texts of the tree and of the editor's combos come from
// the code tables the model builds once.
//
// The model is shown in a tree and never edited in place; the signal editor and the tone plot work
// on copies of a signal row. Channels and the general parameters refer to signals by row number and
// follow rowsInserted / rowsRemoved with an invalid parent; tone rows are announced under their
// signal's index, and every change of a signal's tones or type is followed by a dataChanged over
// the signal's own row, which shows their total.

#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "widgets/my_base_abstract_model.h"

struct AnalogSignalSection;
class QComboBox;
class QTreeView;
class _AnalogSignalModel;
class _CurrentAnalogSignal;
class _CurrentDrawAnalogSignal;

// One call signal: a fixed tone with one element, or a manual list of tone elements. Element
// arguments are -1 for the signal itself and i >= 0 for tone element i. Columns: 0 number,
// 1 type (of a signal) or frequency (of an element), 2 duration.
struct AnalogSignalRow {
    // Types 0..3 are the fixed tones of 1000, 700, 2100 and 1400 Hz; a manual signal is stored as 255.
    // Every type from the position of "Вручную" up counts as manual.
    static constexpr quint8 manual_type = 255;
    static constexpr int manual_position = 4;
    static constexpr int open_duration_index = 4; // "фактическое" of a fixed signal
    static constexpr int max_elements = 16;
    static constexpr int time_budget_ms = 60000;
    static constexpr quint16 open_duration = 0xFFFF; // written for open-ended elements
    static constexpr quint16 max_finite_duration = 20000;
    static constexpr int frequency_positions = 391;     // 0..3900 Hz in steps of 10
    static constexpr int open_duration_position = 1992; // last entry of the tone durations

    AnalogSignalRow(_AnalogSignalModel* owner, Qt::ItemFlags item_flags, bool is_placeholder = false);
    // The editors' working copies and the model's copies: new flags, never a placeholder.
    AnalogSignalRow(const AnalogSignalRow& source, Qt::ItemFlags item_flags);

    // --- codes, list positions, hertz and milliseconds ---
    static quint8 type_from_position(int position);
    static int type_position(quint8 type);
    static quint8 duration_index_from_position(int position);
    static int duration_position(quint8 duration_index);
    static quint16 frequency_code(int position);
    static int frequency_position(quint16 code);
    static quint16 tone_duration_code(int position);
    static int tone_duration_position(quint16 code);
    // Length of a finite duration code 1..20000: codes below 100 stand for 100..190 ms.
    static int duration_ms(quint16 code);
    static bool is_open_ended(quint16 code) { return code > max_finite_duration; }
    static quint16 fixed_tone_code(quint8 type);

    bool is_manual() const { return type >= manual_position; }
    int element_count() const { return frequency_codes.size(); }

    // --- cell operations ---
    Qt::ItemFlags column_flags(int element, int column) const;
    QVariant column_data(int element, int column, int role, int signal_row) const;
    bool set_column(int element, int column, const QVariant& value, int role);
    void copy_column(const AnalogSignalRow& source, int element, int column);
    void resize_like(const AnalogSignalRow& source);
    void setup_combo_editor(int element, int column, QComboBox* combo) const;

    // --- the 60-second rules ---
    // The finite total in ms, or -1 when an element is open-ended; sum always gets the finite total.
    int total_duration_ms(int& sum) const;
    QString duration_text() const;
    // Brings an applied tone edit that left the finite total above 60 s back within it.
    void trim_durations(int position, quint16 old_code, int state, int sum);

    // --- what the plot draws ---
    int fixed_frequency_hz() const;
    int fixed_duration_ms() const;
    int element_frequency_hz(int i) const;
    int element_duration_ms(int i) const;

    _AnalogSignalModel* model;
    Qt::ItemFlags flags;
    bool placeholder = false;
    quint8 type = 0;
    QVector<quint16> frequency_codes;
    quint8 duration_index = 0;
    QVector<quint16> duration_codes;

private:
    bool has_tone(int element) const { return is_manual() && element >= 0 && element < element_count(); }
    void set_element_count(int n);
};

class _AnalogSignalModel : public NoDelegateModel {
    Q_OBJECT
public:
    using Row = AnalogSignalRow;
    using RowPtr = QSharedPointer<AnalogSignalRow>;
    static constexpr int column_count = 3;
    static constexpr int max_signals = 16;

    explicit _AnalogSignalModel(QWidget* owner, QObject* parent = nullptr);

    // --- item-model operations ---
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The tree is never edited in place: no delegates to set up; a value is written only into a
    // cell that exists.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    // --- list operations of the tone page ---
    bool add_row();
    void create_copy(const QModelIndex& index);
    bool remove_row(const QModelIndex& index);
    void add_tone_element(const QModelIndex& index);
    void copy_tone_element(const QModelIndex& index);
    bool remove_tone_element(const QModelIndex& index);

    // --- editor support ---
    // -1: the index names nothing; 0: a signal (signal_index = index); 1: a tone element
    // (signal_index = its signal, column 0).
    int index_level(const QModelIndex& index, QModelIndex& signal_index) const;
    int tone_element_count(const QModelIndex& index, bool& is_manual, bool& is_tone) const;
    // The row of a signal index; the prototype for anything else.
    RowPtr signal_row(const QModelIndex& index) const;
    bool index_in_range(const QModelIndex& index, const QModelIndex& top_left,
                        const QModelIndex& bottom_right) const;
    // An editor's Apply: its copy of the signal, for the signal's cells or for one tone element.
    void set_row_values(const QModelIndex& index, const RowPtr& row_copy);
    void setup_table_view(QTreeView* view);
    // Defined with the editors (they need the forms' widgets).
    void bind_editor_form(QSharedPointer<_CurrentAnalogSignal>& editor);
    void bind_plot_form(QSharedPointer<_CurrentDrawAnalogSignal>& plot);

    // --- configuration image ---
    void load_from_image(const AnalogSignalSection& section);
    void save_to_image(AnalogSignalSection& section) const;

    QWidget* owner() const { return owner_; }
    const RowPtr& prototype_row() const { return prototype_; }
    QModelIndex signal_index(int signal) const;

    // Code tables, built once by the constructor; rows read them through their model pointer.
    const QStringList headers;
    const QStringList type_names;
    const QStringList duration_names;
    const QStringList frequency_names;
    const QStringList tone_duration_names;
    const Qt::ItemFlags row_flags;

private:
    // The validity test: the index is a cell of a signal or of an existing tone element of a manual
    // signal; gives the signal row and the element (-1 for the signal).
    bool locate(const QModelIndex& index, int& signal, int& element) const;
    // The signal a tone-level insertRows / removeRows parent means (-1: refused). A tone parent must
    // lie at most one past the last element, so an empty signal can be addressed through position 0.
    int tone_parent_signal(const QModelIndex& parent, bool allow_end) const;
    // The time a new tone element may still take, in whole 10 ms, or -1 when an element is
    // open-ended or no more than 100 ms are left.
    static int free_time_ms(const AnalogSignalRow& row);
    // Gives the first `count` new elements from `first` on the time still free (new tones: 1000 Hz).
    void spend_budget(AnalogSignalRow& row, int first, int count) const;
    void warn_tone_limit() const;
    // After a signal's tone list shrank: persistent indexes of vanished tone rows become invalid.
    void drop_persistent_tones(int signal, int remaining);
    void emit_row_cells(const QModelIndex& first_cell);
    // A signal's row shows the total of its tones: announced after every change of its tones.
    void emit_signal_cells(int signal);
    // Tone rows a view sees under a signal: only a manual signal has them.
    static int tone_rows(const AnalogSignalRow& row) { return row.is_manual() ? row.element_count() : 0; }

    QPointer<QWidget> owner_;
    RowPtr prototype_;
    QVector<RowPtr> rows_;
};
