#pragma once
// Member editor of the scan groups: the selected group's channels on the left, the analog or the
// digital channel table (by the group's kind) on the right, "<< Добавить" and ">> Удалить" between
// them. A channel is added or removed at once through the member list, which asks the scan groups
// model; there is no Apply. The box is shown only while a group is shown.

#include <QGroupBox>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

#include "editors/member_editor.h"
#include "models/analog_channel_model.h"
#include "models/digital_channel_model.h"
#include "models/list_scan_channel_model.h"
#include "models/scan_channel_model.h"

class _CurrentScanChannel : public MemberEditor<_ScanChannelModel, _ListScanChannelModel> {
    Q_OBJECT
public:
    // Stack pages: the analog table, the digital table, nothing.
    enum Page { analog_page = 0, digital_page = 1, empty_page = 2 };

    _CurrentScanChannel(QWidget* message_parent, QGroupBox* box);

    // Binds the scan groups model (or none) and hands it to the member list.
    void set_model(_ScanChannelModel* model);
    // The channel models behind the two tables; called once at start-up.
    void set_channel_models(_DigitalChannelModel* digital, _AnalogChannelModel* analog);
    // The widths the channel models keep (read from the settings), on the two tables.
    void apply_column_widths();

    void clear_current_row() override;

    _DigitalChannelModel* digital_channel_model() const { return digital_model_; }
    _AnalogChannelModel* analog_channel_model() const { return analog_model_; }

    QListView* listViewScanChannels;
    QPushButton* btnAddChanel;
    QPushButton* btnDelChanel;
    QStackedWidget* stackedWidgetChannels;
    QGroupBox* groupBoxAnalogChannels;
    QTableView* tableViewAnalogChannels;
    QGroupBox* groupBoxDigitalChannels;
    QTableView* tableViewDigitalChannels;
    QWidget* pageNoChannels;

public slots:
    void destroy_model_digital_channel();
    void destroy_model_analog_channel();
    void destroy_model_scan_channel();
    void on_btnAddChanel_clicked();
    void on_btnDelChanel_clicked();

protected:
    void show_row(int index) override;
    void apply_changed_column(const ScanGroupRow& source, int column) override;

private:
    void create_list_model();
    // The page of that kind and the member list bound to its channel model (another kind: the
    // empty page and an empty list), then the buttons by the member count.
    void show_kind(int kind);
    QGroupBox* add_channel_page(const char* box_name, const QString& title, const char* layout_name,
                                const char* table_name, QTableView** table);
    // Which kind's page is shown, in the words of the "nothing selected" warnings.
    QString nothing_selected_text() const;

    QPointer<_DigitalChannelModel> digital_model_;
    QPointer<_AnalogChannelModel> analog_model_;
};
