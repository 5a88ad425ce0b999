// The response window's update after a press (every circuit analysed, with
// the designed and the shown values, and the plot redrawn), beside a bare
// plot of the same size redrawing the same graphs, points and pens from
// data already at hand, without markers or legend. The summary gives the update as a multiple of
// the bare redraw.

#include "calculators/press.h"
#include "main_window/application.h"
#include "response_window/response_window.h"

#include "bench/median_reporter.h"
#include "tests/support/worked_examples.h"

#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using lcf::Calculator;

// Each calculator's worked example.
lcf::Design designOf(const Calculator& calc)
{
    return std::get<lcf::Design>(lcf::calculate(calc, lcf::testing::kWorkedExamples.at(calc.name)));
}

void updateBench(benchmark::State& state, const Calculator* calc)
{
    const lcf::Design design = designOf(*calc);
    lcf::ResponseWindow window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.setDesign(design, lcf::shownValues(design.writes), QStringLiteral("bench"));
        benchmark::DoNotOptimize(window.plot()->graphCount());
    }
}

// The same plot, its data set from vectors made beforehand, redrawn.
void bareBench(benchmark::State& state, const Calculator* calc)
{
    const lcf::Design design = designOf(*calc);
    lcf::ResponseWindow window;  // for the sizes and the data the update would draw
    window.show();
    window.setDesign(design, lcf::shownValues(design.writes), QStringLiteral("bench"));
    QApplication::processEvents();

    QCustomPlot bare;
    bare.resize(window.plot()->size());
    auto* lower = new QCPAxisRect(&bare);
    bare.plotLayout()->addElement(1, 0, lower);
    std::vector<QVector<double>> keys, values;
    for (int g = 0; g < window.plot()->graphCount(); ++g) {
        const QCPGraph* source = window.plot()->graph(g);
        if (!source->visible())
            continue;
        QVector<double> k, v;
        for (auto it = source->data()->constBegin(); it != source->data()->constEnd(); ++it) {
            k.push_back(it->key);
            v.push_back(it->value);
        }
        keys.push_back(k);
        values.push_back(v);
        QCPAxisRect* rect = source->valueAxis()->axisRect() == window.plot()->axisRect() ? bare.axisRect() : lower;
        bare.addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft))->setPen(source->pen());
        // The same view of the same points, drawn with the same pens.
        rect->axis(QCPAxis::atBottom)->setRange(source->keyAxis()->range());
        rect->axis(QCPAxis::atLeft)->setRange(source->valueAxis()->range());
    }
    bare.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int g = 0; g < bare.graphCount(); ++g)
            bare.graph(g)->setData(keys[g], values[g], true);
        bare.replot();
    }
}

class SummaryReporter : public MedianReporter {
public:
    void printRatios() const
    {
        std::printf("\nThe response window's update after a press, as a multiple of a bare redraw:\n");
        for (const Calculator& calc : lcf::calculators()) {
            const std::string name(calc.name);
            const Run* update = find("update/" + name);
            const Run* bare = find("bare/" + name);
            if (update && bare)
                std::printf("  %-14s %8.2f\n", name.c_str(), update->GetAdjustedRealTime() / bare->GetAdjustedRealTime());
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lcf::setUpApplication();
    for (const Calculator& calc : lcf::calculators()) {
        const std::string name(calc.name);
        benchmark::RegisterBenchmark(("update/" + name).c_str(), updateBench, &calc)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("bare/" + name).c_str(), bareBench, &calc)->Unit(benchmark::kMillisecond);
    }
    return runWithSummary<SummaryReporter>(argc, argv);
}
