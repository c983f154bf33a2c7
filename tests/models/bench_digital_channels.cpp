// The digital channel page's costly moments, in Release, offscreen, on a UHF configuration of 200
// channels beside three contacts, two extended contacts and four receive groups: (a) a
// configuration load into the model with the editor bound and the table shown (the model reset
// refills the editor's two frequency combos with 6801 entries each), (b) selecting each of the 200
// channels in the editor in turn (which refills the subscriber, receive-group and send-info combos
// for the channel's mode), each with the repaint it causes. Prints every figure's median.

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "editors/current_digital_channel.h"
#include "models/digital_channel_fixture.h"
#include "models/model_sections.h"
#include "support/bench_timing.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 21;
    QTextStream out(stdout);

    QWidget window;
    QFont small;
    small.setPointSize(8);
    window.setFont(small);
    auto* layout = new QHBoxLayout(&window);
    auto* table = new QTableView(&window);
    auto* box = new QGroupBox(&window);
    layout->addWidget(table, 1);
    layout->addWidget(box);
    _DigitalChannelModel model(&window);
    model.setup_table_view(table);
    auto editor = QSharedPointer<_CurrentDigitalChannel>::create(&window, box);
    model.bind_editor_form(editor);
    dch_fixture::make_followed(&window, &window, &model);
    window.resize(1600, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000)) {
        out << "window not exposed\n";
        return 1;
    }
    const DigitalChannelSection section = dch_fixture::full_uhf_section();

    // (a) the load as the configuration load runs it, with the editor's reset refill and the
    // repaint that follows.
    std::vector<double> loads;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        load_configuration(model, section, FrequencyBand::UHF);
        QApplication::processEvents();
        loads.push_back(ms_since(timer));
    }
    if (editor->comboDChChannelReceiv->count() != BandFrequencies::uhf_size || model.rowCount() != 200) {
        out << "the load did not reach the editor\n";
        return 1;
    }
    report(out, "(a) UHF load with the editor bound", loads);

    // (b) every channel selected in turn, each with the repaint it causes.
    std::vector<double> selections;
    std::vector<double> sweeps;
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        QElapsedTimer sweep;
        sweep.start();
        for (int row = 0; row < model.rowCount(); ++row) {
            QElapsedTimer timer;
            timer.start();
            table->selectRow(row);
            editor->selection_table_row(row);
            QApplication::processEvents();
            selections.push_back(ms_since(timer));
        }
        sweeps.push_back(ms_since(sweep));
    }
    if (editor->comboDChCallAbonnent->count() != 4 || editor->lineEditDChName->text() != "Канал 200") {
        out << "the last selection was not shown\n";
        return 1;
    }
    report(out, "(b) one row selection", selections);
    report(out, "(b) 200 selections in turn", sweeps);
    return 0;
}
