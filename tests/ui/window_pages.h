#pragma once
// Going through the window's pages as a user does: opening a configuration, the section titles,
// clicking a table or tree row, letting the layouts settle, and finding a manual call signal (one
// with tone rows).

#include <QAbstractItemView>
#include <QApplication>
#include <QList>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QTest>
#include <QToolButton>

#include "config/block_versions.h"
#include "config/config_image.h"
#include "models/configuration_fixture.h"
#include "ui/main_window.h"
#include "ui/my_ui_main_window.h"
#include "ui/parametr_pages.h"
#include "ui/tone_frequenz_parametr.h"
#include "widgets/settled_layout.h"

namespace window_pages {

// A configuration opened as a file load opens it: decoded with the default version table (into
// `versions` when given), then applied. False when it does not decode.
inline bool open_configuration(MainWindow& window, const ConfigImage& config, ListVersionBlocks* versions = nullptr)
{
    ListVersionBlocks defaults;
    ListVersionBlocks& table = versions ? *versions : defaults;
    table.set_defaults();
    ConfigImage image;
    if (!window.decode_configuration(&image, configuration_fixture::radio_blocks(config), table))
        return false;
    window.apply_configuration(&image);
    return true;
}

inline QString page_name(int page)
{
    static const char* const names[] = {"Об устройстве", "Параметры", "Параметры Tier 3", "Настройка кнопок",
                                        "Каналы", "Цифр. каналы", "Аналог. каналы", "Сканирование",
                                        "Контакты", "Группы контактов", "Текстовые сообщения",
                                        "Доступ одним нажатием", "ГЛОНАСС+GPS", "Сеть"};
    return page >= 0 && page < int(sizeof names / sizeof *names) ? QString::fromUtf8(names[page]) : QString();
}

inline void click_row(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The section bar is laid out 10 ms after a page change; layouts follow in posted events. False
// when the window still moves after a few seconds: QVERIFY(settle()).
inline bool settle() { return settled_layout::settle(); }

// Every shown section button has a place of its own in the bar: the first layout, 10 ms after the
// buttons were made, has run.
inline bool section_buttons_laid_out(const MyUi_MainWindow& ui)
{
    QList<QRect> taken;
    for (const QToolButton* button : ui.section_buttons) {
        if (!button->isVisible())
            continue;
        const QRect place = button->geometry();
        if (!ui.section_bar->rect().contains(place))
            return false;
        for (const QRect& other : taken)
            if (other.intersects(place))
                return false;
        taken << place;
    }
    return !taken.isEmpty();
}

// A call signal with tone rows on the button page.
inline QModelIndex manual_signal(MyUi_MainWindow& ui)
{
    QAbstractItemModel* model = ui.config_buttons_page->tone_page->model.data();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->rowCount(model->index(row, 0)) > 1)
            return model->index(row, 0);
    return QModelIndex();
}

}  // namespace window_pages
