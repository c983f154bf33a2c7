#pragma once
// The radio's channel positions (block 3): up to 99 entries of the channel selector, each off or
// one analog channel, one digital channel or one scan group, referred to by its 1-based row in
// that model (0: "Откл."). Both columns are edited in place with combo boxes: the type, and the
// entry of the type's choice list ("Откл." followed by the channel names, or by the group numbers).
// The references and the lists follow the three models through their item-model signals.

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>

#include "config/config_image.h"
#include "widgets/row_list_model.h"

class _PositionModel;
class _CurrentPosition;

struct PositionRow : TableRow<PositionRow, _PositionModel> {
    // PositionType
    enum : quint8 { off_position = 0, analog_position = 1, digital_position = 2, scan_position = 3 };
    static constexpr int type_count = 4;

    using TableRow::TableRow;
    PositionRow(const PositionRow& other, Qt::ItemFlags flags) : PositionRow(other) { as_copy(flags); }

    static const ColumnTable<PositionRow>& columns();

    // Another type resets the index to "Откл."; the same type changes nothing (false).
    bool set_type(quint8 new_type);
    // A type outside the list, or a reference past its type's list, turns the position off; an
    // off position keeps its index.
    void normalize();

    // The choice list of the row's type (list 0 for a type outside the list).
    const QStringList& choice_list() const;

    quint8 type = off_position;
    quint8 index = 0; // entry of the type's choice list: the referenced row + 1; 0 "Откл."
};

class _PositionModel : public RowListModel<PositionRow> {
    Q_OBJECT
public:
    explicit _PositionModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    const QStringList type_names = {QStringLiteral("Откл."), QStringLiteral("Аналоговый канал"),
                                    QStringLiteral("Цифровой канал"), QStringLiteral("Сканирование")};

    // By PositionType: "Откл." followed by the analog channel names, the digital channel names, the
    // scan group numbers (list 0 is "Откл." alone).
    const QStringList& choice_list(int type) const;

    // Column 0 with another type: the row takes the type and index 0 at once, and both cells are
    // announced (the delegate's setData then stores the type again). Every other cell inside the
    // table is taken.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;
    // The lists again from the linked models; nothing is announced.
    void rebuild_lists() override;

    // Follows the model's insertions, removals, renames (channels) and destruction. A second call
    // with the same model changes nothing; the lists are not rebuilt here.
    void set_digital_channel_model(QObject* model);
    void set_analog_channel_model(QObject* model);
    void set_scan_channel_model(QObject* model);
    QAbstractItemModel* digital_channel_model() const { return digital_channel_model_; }
    QAbstractItemModel* analog_channel_model() const { return analog_channel_model_; }
    QAbstractItemModel* scan_channel_model() const { return scan_channel_model_; }

    // Called inside the configuration load's reset; rebuild_lists and normalize_rows follow.
    void load_from_image(const PositionSection& section);
    // At most 99 positions; a scan-group position carries the kind of its group.
    void save_to_image(PositionSection& section) const;

    // Reference upkeep for positions of `type` after rows start..end of its model were inserted or
    // removed; nothing is announced here.
    void shift_refs_on_insert(quint8 type, int start, int end);
    void shift_refs_on_remove(quint8 type, int start, int end);
    // dataChanged of column 1 of every position of that type, one by one.
    void emit_index_column_changed(quint8 type);

    // Binds the position editor (defined with the editor).
    void bind_editor_form(QSharedPointer<_CurrentPosition>& editor);

public slots:
    void digital_channel_row_add(const QModelIndex& parent, int start, int end);
    void digital_channel_row_del(const QModelIndex& parent, int start, int end);
    void digital_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void digital_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_digital_channel();
    void analog_channel_row_add(const QModelIndex& parent, int start, int end);
    void analog_channel_row_del(const QModelIndex& parent, int start, int end);
    void analog_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);
    void analog_channel_change(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void destroy_model_analog_channel();
    void scan_channel_row_add(const QModelIndex& parent, int start, int end);
    void scan_channel_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_scan_channel();

private:
    void channel_rows_added(const QAbstractItemModel* channels, quint8 type, int start, int end);
    // Rows start..end of the followed model removed: their list entries go (for the scan groups,
    // whose entries are numbers, the last ones), the references follow, the type's positions are
    // announced.
    void followed_rows_removed(const QAbstractItemModel* followed, quint8 type, int start, int end);
    void channel_names_changed(const QAbstractItemModel* channels, quint8 type, const QModelIndex& topLeft,
                               const QModelIndex& bottomRight);
    static QString channel_name(const QAbstractItemModel* channels, int row);

    std::array<QStringList, PositionRow::type_count> choice_lists_;
    QPointer<QAbstractItemModel> digital_channel_model_;
    QPointer<QAbstractItemModel> analog_channel_model_;
    QPointer<QAbstractItemModel> scan_channel_model_;
};
