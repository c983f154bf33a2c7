#pragma once
// What the benches share: the median of the runs, a timer's milliseconds and a line of figures.

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <vector>

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double ms_since(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// "what: median … ms, min … ms, max … ms over n runs".
inline void report(QTextStream& out, const char* what, const std::vector<double>& runs)
{
    out << what << ": median " << QString::number(median(runs), 'f', 3) << " ms, min "
        << QString::number(*std::min_element(runs.begin(), runs.end()), 'f', 3) << " ms, max "
        << QString::number(*std::max_element(runs.begin(), runs.end()), 'f', 3) << " ms over " << runs.size()
        << " runs\n";
}
