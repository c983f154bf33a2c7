#pragma once
// The radio's scan groups (block 8): up to 64 groups, each of one kind, analog or digital, holding
// up to 32 channels of that kind (rows of the analog or the digital channels model) in the order
// they were added. The table shows the kind (edited in place) and the number of channels; channels
// are added and removed only through setData with the member roles on column 1, after
// validate_value has accepted them. The groups follow the removal of rows in both channel models.

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include "config/config_image.h"
#include "models/member_rows.h"
#include "widgets/row_list_model.h"

class QTableView;
class _ScanChannelModel;
class _CurrentScanChannel;

// 0-based rows of the channels model of the group's kind; travels in raw_value_role of column 1.
using ScanGroupChannels = MemberRows;

struct ScanGroupRow : TableRow<ScanGroupRow, _ScanChannelModel> {
    // ScanGroupType
    enum : quint8 { analog_group = 0, digital_group = 1 };

    using TableRow::TableRow;
    ScanGroupRow(const ScanGroupRow& other, Qt::ItemFlags flags) : ScanGroupRow(other) { as_copy(flags); }

    static const ColumnTable<ScanGroupRow>& columns();

    // Column 0 takes the kind in the edit roles and in the two member roles; column 1 only the
    // member roles: add_member_role appends the channel, remove_member_role erases it (false when it
    // is not in the group).
    bool set_column(int column, const QVariant& value, int role);
    // The kind is edited in the table, the channel count is not.
    Qt::ItemFlags column_flags(int column) const;

    // The kind the group is shown, followed and saved as: a kind outside the list counts as analog.
    quint8 shown_type() const { return type == digital_group ? digital_group : analog_group; }

    quint8 type = analog_group;
    ScanGroupChannels channels;
};

class _ScanChannelModel : public RowListModel<ScanGroupRow> {
    Q_OBJECT
public:
    static constexpr int max_channels = ScanGroupRecord::member_capacity;

    explicit _ScanChannelModel(QWidget* owner = nullptr, QObject* parent = nullptr);

    const QStringList type_names = {QStringLiteral("Аналоговый"), QStringLiteral("Цифровой")};

    // Column 0: true. Column 1, add_member_role: a channel already in the group, then a 33rd
    // channel, refused with a warning; remove_member_role: true for a channel of the group. Other
    // roles and cells outside the table are refused quietly.
    bool validate_value(const QModelIndex& index, const QVariant& value, int role) override;

    // The model on the view, fixed row heights, the kind's combo delegate; no widths are set.
    void setup_table_view(QTableView* view);

    // Removes every group without channels, each run of consecutive empty groups in one removal.
    bool remove_empty_rows();

    // Follows the removals and the destruction of the channel models (their insertions, always at
    // the end, move no channel). A second call with the same model changes nothing.
    void set_digital_channel_model(QObject* model);
    void set_analog_channel_model(QObject* model);
    QAbstractItemModel* digital_channel_model() const { return digital_channel_model_; }
    QAbstractItemModel* analog_channel_model() const { return analog_channel_model_; }

    // Called inside the configuration load's reset; normalize_rows follows.
    void load_from_image(const ScanChannelSection& section);
    // At most 64 groups of at most 32 channels; a channel that the linked channels model of the
    // group's kind does not hold (left from before the kind was changed) is not written.
    void save_to_image(ScanChannelSection& section) const;

    // Binds the scan-group editor (defined with the editor).
    void bind_editor_form(QSharedPointer<_CurrentScanChannel>& editor);

public slots:
    void digital_channel_row_del(const QModelIndex& parent, int start, int end);
    void analog_channel_row_del(const QModelIndex& parent, int start, int end);
    void destroy_model_digital_channel();
    void destroy_model_analog_channel();

private:
    void follow_channel_removal(quint8 kind, int start, int end);

    QPointer<QAbstractItemModel> digital_channel_model_;
    QPointer<QAbstractItemModel> analog_channel_model_;
};
