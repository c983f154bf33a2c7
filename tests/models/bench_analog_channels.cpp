// The analog channel page's costly moments, in Release, offscreen, on a UHF configuration of 200
// channels: (a) a configuration load into the model with the editor bound and the table shown
// (the model reset refills the editor's two frequency combos with 6801 entries each), (b) selecting
// each of the 200 channels in the editor in turn, (c) the table scrolled row by row through all
// channels. Prints every run's figure and the medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "editors/current_analog_channel.h"
#include "models/analog_signal_model.h"
#include "models/model_sections.h"
#include "support/bench_timing.h"

namespace {

AnalogChannelSection full_uhf_section()
{
    AnalogChannelSection s;
    s.count = AnalogChannelSection::capacity;
    for (int i = 0; i < s.count; ++i) {
        AnalogChannelRecord& c = s.records[size_t(i)];
        c.name = QStringLiteral("Канал %1").arg(i + 1);
        c.rx_frequency = quint16(1 + (i * 34) % BandFrequencies::uhf_size);
        c.tx_frequency = quint16(1 + (i * 34 + 400) % BandFrequencies::uhf_size);
        c.signal_a = quint8(i % 5);
        c.signal_b = quint8((i + 2) % 5);
        c.step_12_5 = quint8(i % 2);
        c.rx_criterion = quint8(i % 3);
        c.rx_tpl = quint16((i * 37) % 1881);
        c.rx_dcs = quint16((i * 13) % 512);
        c.tx_subtone = quint8((i + 1) % 3);
        c.tx_tpl = quint16((i * 53) % 1881);
        c.tx_dcs = quint16((i * 29) % 512);
    }
    return s;
}

} // namespace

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
    _AnalogSignalModel signal_model(&window);
    for (int i = 0; i < 4; ++i)
        signal_model.add_row();
    _AnalogChannelModel model(&window);
    model.setup_table_view(table);
    auto editor = QSharedPointer<_CurrentAnalogChannel>::create(&window, box);
    model.bind_editor_form(editor);
    model.set_signals_model(&signal_model);
    window.resize(1600, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 5000)) {
        out << "window not exposed\n";
        return 1;
    }
    const AnalogChannelSection section = full_uhf_section();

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
    if (editor->comboAChFrecReceiv->count() != BandFrequencies::uhf_size) {
        out << "the frequency combo holds " << editor->comboAChFrecReceiv->count() << " entries\n";
        return 1;
    }
    report(out, "(a) UHF load with the editor refill", loads);

    // (b) every channel selected in turn, each with the repaint it causes.
    std::vector<double> selections;
    std::vector<double> sweeps;
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        QElapsedTimer sweep;
        sweep.start();
        for (int row = 0; row < model.rowCount(); ++row) {
            QElapsedTimer timer;
            timer.start();
            editor->selection_table_row(row);
            QApplication::processEvents();
            selections.push_back(ms_since(timer));
        }
        sweeps.push_back(ms_since(sweep));
    }
    report(out, "(b) one row selection", selections);
    report(out, "(b) 200 selections in turn", sweeps);

    // (c) the table scrolled one row at a time from the top to the end, each step painted.
    std::vector<double> steps;
    std::vector<double> scrolls;
    QScrollBar* bar = table->verticalScrollBar();
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        bar->setValue(0);
        QApplication::processEvents();
        QElapsedTimer scroll;
        scroll.start();
        for (int row = 0; row < model.rowCount(); ++row) {
            QElapsedTimer timer;
            timer.start();
            table->scrollTo(model.index(row, 0), QAbstractItemView::PositionAtTop);
            table->viewport()->repaint();
            steps.push_back(ms_since(timer));
        }
        scrolls.push_back(ms_since(scroll));
    }
    report(out, "(c) one scroll step with its repaint", steps);
    report(out, "(c) scrolling through 200 rows", scrolls);
    return 0;
}
