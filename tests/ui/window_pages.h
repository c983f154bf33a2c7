#pragma once
// Going through the window's pages as a user does: the section titles, clicking a table or tree row,
// letting the layouts settle, and finding a manual call signal (one with tone rows).

#include <QAbstractItemView>
#include <QApplication>
#include <QModelIndex>
#include <QString>
#include <QTest>

#include "ui/my_ui_main_window.h"
#include "ui/tone_frequenz_parametr.h"

namespace window_pages {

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

inline void settle()
{
    // The section bar is laid out 10 ms after a page change; layouts follow in posted events.
    QTest::qWait(30);
    QApplication::processEvents();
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
