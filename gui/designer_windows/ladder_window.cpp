/*
 * Builds the ladder designer's boxes from the "ladder" input list, shows only the rows the chosen
 * kind, response and order use, gathers the boxes into a ladder::Request and shows the design or
 * its refusal through DesignerWindow. A change to a number box or the first element only schedules
 * a design through designSoon. A change to the kind, response, order or needed-load check first
 * decides again which rows apply. setBandPass fills the band boxes without signals and designs at
 * once.
 */
#include "designer_windows/ladder_window.h"

#include "design/readable_value.h"
#include "model/spice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

#include <cmath>

namespace lcf {
namespace {

using ladder::Kind;
using ladder::Response;

// Shorthands for showing library strings and values, the latter to four significant figures, in Qt
// labels.
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString four(double v) { return qs(fourSignificant(v)); }

// The kinds, responses and first elements in the order of their enums.
const QStringList kKinds{QStringLiteral("低域通過"), QStringLiteral("高域通過"), QStringLiteral("帯域通過"),
                         QStringLiteral("帯域阻止")};
// request() and showApplicableInputs cast the box index straight to Response, so reordering these
// items changes which response is designed.
const QStringList kResponses{QStringLiteral("バターワース"), QStringLiteral("チェビチェフ"), QStringLiteral("ベッセル"),
                             QStringLiteral("連立チェビチェフ(楕円)")};
// request() reads index 1 as series first, anything else as parallel first.
const QStringList kFirst{QStringLiteral("並列"), QStringLiteral("直列")};

// The object name lets the box be found by name, as the number boxes can be.
QComboBox* choiceBox(const char* name, const QStringList& items)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

// Band kinds are given by centre and bandwidth, the others by a single cutoff.
bool isBand(Kind k) { return k == Kind::BandPass || k == Kind::BandStop; }

}  // namespace

// createInputs must come first, since showApplicableInputs uses form_ and the boxes; the first
// design then fills the window before any input changes.
LadderDesignerWindow::LadderDesignerWindow(QWidget* parent)
    : DesignerWindow("ladder", QStringLiteral("ladderDesigner"), QStringLiteral("LCフィルター設計"), parent)
{
    createInputs();
    showApplicableInputs();
    design();
}

void LadderDesignerWindow::createInputs()
{
    kind_ = choiceBox("kind", kKinds);
    // Only the kind starts from the list's start; the response and first element keep the first
    // item the box selects.
    kind_->setCurrentIndex(static_cast<int>(input("kind").start));
    response_ = choiceBox("response", kResponses);
    order_ = wholeBox(input("order"));
    ripple_ = numberBox(input("rippleDb"), QStringLiteral(" dB"));
    stop_ = numberBox(input("stopDb"), QStringLiteral(" dB"));
    cutoff_ = numberBox(input("cutoffMhz"), QStringLiteral(" MHz"));
    centre_ = numberBox(input("centreMhz"), QStringLiteral(" MHz"));
    bandwidth_ = numberBox(input("bandwidthMhz"), QStringLiteral(" MHz"));
    source_ = numberBox(input("sourceOhm"), QStringLiteral(" Ω"));
    load_ = numberBox(input("loadOhm"), QStringLiteral(" Ω"));
    // When checked for an even-order Chebyshev, the load is left to the design and the load box
    // shows the value it chose.
    neededLoad_ = new QCheckBox(QStringLiteral("応答が必要とする値"));
    neededLoad_->setObjectName(QStringLiteral("neededLoad"));
    neededLoad_->setChecked(input("neededLoad").start != 0);
    first_ = choiceBox("firstElement", kFirst);

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("種類"), kind_);
    form_->addRow(QStringLiteral("特性"), response_);
    form_->addRow(QStringLiteral("次数"), order_);
    form_->addRow(QStringLiteral("リップル"), ripple_);
    form_->addRow(QStringLiteral("阻止域減衰量"), stop_);
    form_->addRow(QStringLiteral("遮断周波数"), cutoff_);
    form_->addRow(QStringLiteral("中心周波数"), centre_);
    form_->addRow(QStringLiteral("帯域幅"), bandwidth_);
    form_->addRow(QStringLiteral("信号源抵抗"), source_);
    form_->addRow(QStringLiteral("負荷抵抗"), load_);
    form_->addRow(QString(), neededLoad_);
    form_->addRow(QStringLiteral("最初の素子"), first_);
    setInputs(form_);

    // Any change designs anew shortly after; the kind, the response and
    // the order decide which inputs apply.
    const auto changed = [this] { designSoon(); };
    const auto reshaped = [this] {
        showApplicableInputs();
        designSoon();
    };
    // Number boxes take their value when editing ends, so this fires once per edit rather than per
    // key.
    for (QDoubleSpinBox* box : {ripple_, stop_, cutoff_, centre_, bandwidth_, source_, load_})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    connect(first_, &QComboBox::currentIndexChanged, this, changed);
    connect(kind_, &QComboBox::currentIndexChanged, this, reshaped);
    connect(response_, &QComboBox::currentIndexChanged, this, reshaped);
    connect(order_, &QSpinBox::valueChanged, this, reshaped);
    connect(neededLoad_, &QCheckBox::toggled, this, reshaped);
}

// For example Chebyshev of order 4 gives true, order 5 or any Butterworth gives false.
bool LadderDesignerWindow::evenChebyshev() const
{
    return Response(response_->currentIndex()) == Response::Chebyshev && order_->value() % 2 == 0;
}

void LadderDesignerWindow::showApplicableInputs()
{
    const auto response = Response(response_->currentIndex());
    const bool band = isBand(Kind(kind_->currentIndex()));
    // An elliptic ladder is of odd order, 3 - 11.
    if (response == Response::Elliptic)
        order_->setRange(3, 11);
    else
        order_->setRange(static_cast<int>(input("order").from), static_cast<int>(input("order").to));
    form_->setRowVisible(ripple_, response == Response::Chebyshev || response == Response::Elliptic);
    form_->setRowVisible(stop_, response == Response::Elliptic);
    form_->setRowVisible(cutoff_, !band);
    form_->setRowVisible(centre_, band);
    form_->setRowVisible(bandwidth_, band);
    // The load an even-order Chebyshev needs is its own; the box then shows it.
    form_->setRowVisible(neededLoad_, evenChebyshev());
    // Disabled while the design picks the load, so the value showResult writes in cannot be typed
    // over.
    load_->setEnabled(!(evenChebyshev() && neededLoad_->isChecked()));
}

// Source and load both take the band's ohm; the signal blockers keep the four setValue calls from
// scheduling designs, and a single design follows.
void LadderDesignerWindow::setBandPass(double f0Mhz, double bwMhz, double ohm)
{
    const DesignerBand band = bandFrom({f0Mhz, bwMhz, ohm});
    for (const auto& [box, value] :
         {std::pair{centre_, band.centreMhz}, {bandwidth_, band.bandwidthMhz}, {source_, band.ohm}, {load_, band.ohm}}) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }
    design();
}

ladder::Request LadderDesignerWindow::request() const
{
    // Every box is read, hidden or not, so the edges are always derived from centre and bandwidth
    // even for low- or high-pass.
    ladder::Request s;
    s.kind = Kind(kind_->currentIndex());
    s.response = Response(response_->currentIndex());
    s.order = order_->value();
    s.rippleDb = ripple_->value();
    s.stopDb = stop_->value();
    s.fcMhz = cutoff_->value();
    const ladder::Edges e = ladder::edgesOf(centre_->value(), bandwidth_->value());
    s.f1Mhz = e.f1Mhz;
    s.f2Mhz = e.f2Mhz;
    s.sourceOhm = source_->value();
    // No load means the design chooses the one the response needs.
    s.loadOhm = evenChebyshev() && neededLoad_->isChecked() ? std::nullopt : std::optional(load_->value());
    s.seriesFirst = first_->currentIndex() == 1;
    return s;
}

void LadderDesignerWindow::design()
{
    // result_ holds either a ladder::Refusal or a ladder::Design.
    result_ = ladder::design(request());
    showResult();
}

void LadderDesignerWindow::showResult()
{
    if (const auto* refusal = std::get_if<ladder::Refusal>(&result_)) {
        QString text = qs(refusal->reason);
        // A refusal may name the load that would work, shown under the reason.
        if (refusal->neededLoadOhm)
            text += QStringLiteral("\n必要な負荷抵抗: ") + four(*refusal->neededLoadOhm) + QStringLiteral(" Ω");
        showRefusal(text);
        return;
    }
    const auto& d = std::get<ladder::Design>(result_);
    const ladder::Request s = request();
    // The chosen load is written back blocked, so showing it does not schedule another design.
    if (!s.loadOhm) {
        const QSignalBlocker quiet(load_);
        load_->setValue(d.facts.loadOhm);
    }
    QStringList lines;
    const std::vector<double>& g = d.facts.prototype.g;
    if (!g.empty()) {
        QString values = QStringLiteral("素子値:");
        // Listing starts at index 1, so a g of four entries shows g1 to g3.
        for (std::size_t i = 1; i < g.size(); ++i)
            values += QStringLiteral("  g%1 = ").arg(i) + four(g[i]);
        lines << values;
    }
    lines << QStringLiteral("負荷抵抗: ") + four(d.facts.loadOhm) + QStringLiteral(" Ω")
            + (s.loadOhm ? QString() : QStringLiteral("（応答が必要とする値）"));
    lines << QStringLiteral("両端の不整合による損失: ") + four(d.facts.mismatchDb) + QStringLiteral(" dB");
    // Band kinds have a stop band on each side and show both starts; the others show one.
    if (s.response == Response::Elliptic)
        lines << QStringLiteral("阻止域の始まり: ")
                + (isBand(s.kind) ? four(d.facts.stopLowMhz) + QStringLiteral(" / ") + four(d.facts.stopHighMhz)
                                  : four(d.facts.stopLowMhz))
                + QStringLiteral(" MHz（") + four(s.stopDb) + QStringLiteral(" dB 以上）");
    // The designed circuit is the one a response view would take here.
    showCircuit(d.circuit, lines.join(u'\n'));
}

// The sweep follows the request as it stands, with the default number of points.
FrequencyGrid LadderDesignerWindow::sweep() const { return ladder::sweepOf(request(), kDefaultSweepPoints); }

Working LadderDesignerWindow::working() const
{
    // In the order of ladder::Kind.
    constexpr BandShape kBands[] = {BandShape::LowPass, BandShape::HighPass, BandShape::BandPass, BandShape::BandStop};
    const auto kind = Kind(kind_->currentIndex());
    // Low- and high-pass pass their cutoff with zero bandwidth; kBands is indexed by the kind's
    // enum value.
    return isBand(kind) ? designedWorking(kBands[int(kind)], centre_->value(), bandwidth_->value())
                        : designedWorking(kBands[int(kind)], cutoff_->value(), 0);
}

}  // namespace lcf
