#pragma once
// The form of a list editor that stands alone (contact, extended contact, text message): a window
// with the group box the editor builds its form in, the model (a child of the window) checked by
// ModelComplaints and loaded from a section, the editor bound to it and the window shown.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSharedPointer>
#include <QWidget>
#include <QtTest>

#include "models/model_sections.h"
#include "widgets/model_tester.h"

// False when the window was not exposed.
template <class Model, class Editor, class Section>
bool open_editor_form(QWidget*& window, QGroupBox*& box, Model*& model, QSharedPointer<Editor>& editor,
                      const Section& section)
{
    window = new QWidget;
    box = new QGroupBox(window);
    auto* layout = new QHBoxLayout(window);
    layout->addWidget(box);
    model = new Model(window, window);
    ModelComplaints::attach(model);
    load_configuration(*model, section);
    editor = QSharedPointer<Editor>::create(window, box);
    model->bind_editor_form(editor);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The editor first, then the window with the model and the form.
template <class Model, class Editor>
void close_editor_form(QWidget*& window, Model*& model, QSharedPointer<Editor>& editor)
{
    editor.reset();
    delete window;
    window = nullptr;
    model = nullptr;
}
