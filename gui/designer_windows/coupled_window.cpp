/*
 * Builds the coupled-resonator designer's inputs from the designer's input table, turns them into
 * a coupled::Request and hands it to coupled::design, then shows either the circuit with its facts
 * or the refusal through the DesignerWindow base. Every input change restarts the base's short
 * redesign timer; changes to centre, ends, core, turns or the default tick first recompute the
 * coil shown. The coil comes from one of three places in turn: a wound core and turns, the default
 * rule while ticked, or the μH box. result_ keeps the last outcome, which cautions() reads.
 */
#include "designer_windows/coupled_window.h"

#include "design/readable_value.h"
#include "model/spice.h"
#include "parts/coils.h"
#include "parts/cores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lcf {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString four(double v) { return qs(fourSignificant(v)); }

// The responses and end couplings in the order of their enums.
const QStringList kResponses{QStringLiteral("バターワース"), QStringLiteral("チェビチェフ"), QStringLiteral("ベッセル"),
                             QStringLiteral("ガウシャン")};
const QStringList kEnds{QStringLiteral("直列コンデンサ"), QStringLiteral("容量分割"), QStringLiteral("タップ")};

}  // namespace

CoupledDesignerWindow::CoupledDesignerWindow(QWidget* parent)
    : DesignerWindow("coupled", QStringLiteral("coupledDesigner"), QStringLiteral("結合共振器BPF設計"), parent)
{
    // The inputs must exist before the default coil is shown, and the coil before the first design
    // reads it.
    createInputs();
    showDefaultCoil();
    design();
}

void CoupledDesignerWindow::createInputs()
{
    centre_ = numberBox(input("centreMhz"), QStringLiteral(" MHz"));
    bandwidth_ = numberBox(input("bandwidthMhz"), QStringLiteral(" MHz"));
    source_ = numberBox(input("sourceOhm"), QStringLiteral(" Ω"));
    load_ = numberBox(input("loadOhm"), QStringLiteral(" Ω"));
    order_ = wholeBox(input("order"));
    response_ = new QComboBox;
    response_->setObjectName(QStringLiteral("response"));
    response_->addItems(kResponses);
    ripple_ = numberBox(input("rippleDb"), QStringLiteral(" dB"));
    coil_ = numberBox(input("coilUh"), QStringLiteral(" μH"));
    defaultCoil_ = new QCheckBox(QStringLiteral("標準のコイル"));
    defaultCoil_->setObjectName(QStringLiteral("defaultCoil"));
    // The table's start value is a number; anything but 0 ticks the box.
    defaultCoil_->setChecked(input("defaultCoil").start != 0);
    coilRule_ = new QLabel;
    coilRule_->setObjectName(QStringLiteral("coilRule"));
    coilRule_->setWordWrap(true);
    // Room for the rule wrapped at the inputs' width, so that a short
    // window never draws it over the rows beside it.
    coilRule_->setMinimumHeight(4 * coilRule_->fontMetrics().lineSpacing());
    // Or the coil a builder winds: whole turns on a core of the table, or in air.
    coilCore_ = new QComboBox;
    coilCore_->setObjectName(QStringLiteral("coilCore"));
    // This first item carries no data, which winding() reads as the coil given in μH.
    coilCore_->addItem(QStringLiteral("μH で指定"));
    coilCore_->addItem(QStringLiteral("空芯"), QStringLiteral("air"));
    for (const ToroidCore& core : coreTable().cores)
        coilCore_->addItem(qs(core.name), qs(core.name));
    coilTurns_ = wholeBox(input("coilTurns"));
    coilTurns_->setSuffix(QStringLiteral(" 回"));
    // Turns stay off until a core or air is chosen; showDefaultCoil switches them.
    coilTurns_->setEnabled(false);
    end_ = new QComboBox;
    end_->setObjectName(QStringLiteral("endCoupling"));
    end_->addItems(kEnds);
    coilQ_ = numberBox(input("coilQ"), QString());
    coilQ_->setSpecialValueText(QStringLiteral("∞（無損失）"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("中心周波数"), centre_);
    form->addRow(QStringLiteral("帯域幅"), bandwidth_);
    form->addRow(QStringLiteral("信号源抵抗"), source_);
    form->addRow(QStringLiteral("負荷抵抗"), load_);
    form->addRow(QStringLiteral("次数"), order_);
    form->addRow(QStringLiteral("特性"), response_);
    form->addRow(QStringLiteral("リップル"), ripple_);
    form->addRow(QStringLiteral("共振器コイル"), coil_);
    form->addRow(QString(), defaultCoil_);
    auto* wound = new QHBoxLayout;
    wound->addWidget(coilCore_, 1);
    wound->addWidget(coilTurns_);
    form->addRow(QStringLiteral("巻いて指定"), wound);
    form->addRow(QString(), coilRule_);
    form->addRow(QStringLiteral("端の結合"), end_);
    form->addRow(QStringLiteral("コイルQ"), coilQ_);
    setInputs(form);

    // Any change designs anew shortly after; the coil follows the default
    // while it is ticked.
    const auto changed = [this] { designSoon(); };
    // These inputs do not enter the default coil, so they only schedule a design.
    for (QDoubleSpinBox* box : {bandwidth_, ripple_, coil_, coilQ_})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    // The default coil depends on the centre and both ends, so it is recomputed before the design
    // is scheduled.
    for (QDoubleSpinBox* box : {centre_, source_, load_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, changed] {
            showDefaultCoil();
            changed();
        });
    connect(order_, &QSpinBox::valueChanged, this, changed);
    connect(end_, &QComboBox::currentIndexChanged, this, changed);
    connect(response_, &QComboBox::currentIndexChanged, this, [this, changed](int index) {
        // Works because the list is in the enum's order, so the index is the enum value.
        ripple_->setEnabled(index == int(coupled::Response::Chebyshev));
        changed();
    });
    // The connection above was made after the list was filled, so it never saw the first item; the
    // ripple's start state for バターワース is set here.
    ripple_->setEnabled(false);
    connect(defaultCoil_, &QCheckBox::toggled, this, [this, changed] {
        showDefaultCoil();
        changed();
    });
    connect(coilCore_, &QComboBox::currentIndexChanged, this, [this, changed] {
        showDefaultCoil();
        changed();
    });
    connect(coilTurns_, &QSpinBox::valueChanged, this, [this, changed] {
        showDefaultCoil();
        changed();
    });
}

std::optional<model::Winding> CoupledDesignerWindow::winding() const
{
    const QString core = coilCore_->currentData().toString();
    // An empty data value means the μH item; air carries "air", each core its name.
    if (core.isEmpty())
        return std::nullopt;
    return model::Winding{core.toStdString(), coilTurns_->value()};
}

std::optional<double> CoupledDesignerWindow::woundCoilUh() const
{
    const std::optional<model::Winding> w = winding();
    // No winding gives no inductance; otherwise the result is what woundInductance gives for that
    // core and turn count.
    return w ? woundInductance(w->core, w->turns) : std::nullopt;
}

void CoupledDesignerWindow::showDefaultCoil()
{
    const std::optional<double> wound = woundCoilUh();
    // Index 0 is the μH item, so turns apply to air and every core.
    coilTurns_->setEnabled(coilCore_->currentIndex() > 0);
    // A wound coil overrides the default, so the tick cannot be changed meanwhile.
    defaultCoil_->setEnabled(!wound);
    if (wound) {
        coilRule_->setText(QStringLiteral("巻いたコイル: ") + coilCore_->currentText() + QStringLiteral(" に ")
                           + QString::number(coilTurns_->value()) + QStringLiteral(" 回 = ") + four(*wound)
                           + QStringLiteral(" μH"));
        coil_->setEnabled(false);
        // Blocked so that setting the box does not schedule yet another design through its
        // valueChanged.
        const QSignalBlocker quiet(coil_);
        coil_->setValue(*wound);
        return;
    }
    const coupled::DefaultCoil d = coupled::defaultCoil(centre_->value(), source_->value(), load_->value());
    coilRule_->setText(QStringLiteral("標準: ") + four(d.uh) + QStringLiteral(" μH　") + qs(d.rule));
    // With the tick on, the box only shows the default and cannot be typed in.
    coil_->setEnabled(!defaultCoil_->isChecked());
    if (defaultCoil_->isChecked()) {
        const QSignalBlocker quiet(coil_);
        coil_->setValue(d.uh);
    }
}

void CoupledDesignerWindow::setBandPass(double f0Mhz, double bwMhz, double ohm)
{
    const DesignerBand band = bandFrom({f0Mhz, bwMhz, ohm});
    // Each box is set with its signals blocked, so the four changes start no redesign of their
    // own; the single design() below follows.
    for (const auto& [box, value] :
         {std::pair{centre_, band.centreMhz}, {bandwidth_, band.bandwidthMhz}, {source_, band.ohm}, {load_, band.ohm}}) {
        const QSignalBlocker quiet(box);
        box->setValue(value);
    }
    // The default coil follows the new centre and ends before designing.
    showDefaultCoil();
    design();
}

coupled::Request CoupledDesignerWindow::request() const
{
    coupled::Request s;
    s.f0Mhz = centre_->value();
    s.bwMhz = bandwidth_->value();
    s.sourceOhm = source_->value();
    s.loadOhm = load_->value();
    s.order = order_->value();
    // The index becomes the enum directly, so kResponses and kEnds must keep the enums' order.
    s.response = coupled::Response(response_->currentIndex());
    s.rippleDb = ripple_->value();
    // The coil as the turns or the default rule give it, not as the box rounds it.
    if (const std::optional<double> wound = woundCoilUh()) {
        s.coilUh = *wound;
        s.coilWound = winding();
    } else {
        s.coilUh = defaultCoil_->isChecked() ? coupled::defaultCoil(s.f0Mhz, s.sourceOhm, s.loadOhm).uh : coil_->value();
    }
    s.end = coupled::EndCoupling(end_->currentIndex());
    // 0 shows as ∞（無損失）, so a zero box means a lossless coil.
    s.coilQ = coilQ_->value() > 0 ? coilQ_->value() : std::numeric_limits<double>::infinity();
    return s;
}

void CoupledDesignerWindow::design()
{
    result_ = coupled::design(request());
    showResult();
}

void CoupledDesignerWindow::showResult()
{
    if (const auto* refusal = std::get_if<coupled::Refusal>(&result_)) {
        QString text = qs(refusal->reason);
        // workable, when present, gives the range of coils the design could be made with.
        if (refusal->workable)
            text += QStringLiteral("\n作れるコイル: ") + four(refusal->workable->fromUh) + QStringLiteral(" – ")
                + four(refusal->workable->toUh) + QStringLiteral(" μH");
        showRefusal(text);
        return;
    }
    const auto& d = std::get<coupled::Design>(result_);
    QString k;
    // One coupling per neighbouring pair: i = 0 writes k12, i = 1 writes k23.
    for (std::size_t i = 0; i < d.facts.coupling.size(); ++i)
        k += QStringLiteral("  k%1%2 = ").arg(i + 1).arg(i + 2) + four(d.facts.coupling[i]);
    const double q = request().coilQ;
    // A Chebyshev design that could not be made equiripple at the asked
    // ripple says the ripple it has.
    QString ripple;
    // More than 0.005 dB from the asked ripple counts as not equiripple.
    if (request().response == coupled::Response::Chebyshev && std::abs(d.facts.rippleDb - request().rippleDb) > 0.005)
        ripple = QStringLiteral("\nリップル: ") + four(d.facts.rippleDb) + QStringLiteral(" dB（指定 ")
            + four(request().rippleDb) + QStringLiteral(" dB: このコイルでは等リップルにできません）");
    showCircuit(d.circuit, QStringLiteral("結合係数:") + k + QStringLiteral("\n外部Q: 入力 ") + four(d.facts.qeIn)
                    + QStringLiteral("  出力 ") + four(d.facts.qeOut) + QStringLiteral("\nf0 での損失: ")
                    + four(d.facts.lossDb) + QStringLiteral(" dB")
                    + (std::isfinite(q) ? QStringLiteral("（コイルQ ") + four(q) + u'）' : QStringLiteral("（無損失）"))
                    + ripple
                    + (d.facts.beyondPromise.empty() ? QString() : QStringLiteral("\n注意: ") + qs(d.facts.beyondPromise)));
}

FrequencyGrid CoupledDesignerWindow::sweep() const
{
    const coupled::Request s = request();
    // e.g. f0 = 10, BW = 1: 7 to 13 MHz; f0 = 10, BW = 5: the lower end would be −5, so it becomes
    // 0.1.
    return {std::max(s.f0Mhz - 3 * s.bwMhz, s.f0Mhz / 100), s.f0Mhz + 3 * s.bwMhz, 1001};
}

std::vector<Reason> CoupledDesignerWindow::cautions() const
{
    const auto* d = std::get_if<coupled::Design>(&result_);
    // A refusal has no facts and so no cautions.
    return d ? coupled::cautions(d->facts) : std::vector<Reason>{};
}

std::optional<double> CoupledDesignerWindow::coilQ() const
{
    const double q = request().coilQ;
    // An infinite Q, the lossless case, is given as none.
    return std::isfinite(q) ? std::optional(q) : std::nullopt;
}

Working CoupledDesignerWindow::working() const
{
    const coupled::Request s = request();
    // Uses the inputs as they stand, not those of the last design.
    return designedWorking(BandShape::BandPass, s.f0Mhz, s.bwMhz);
}

}  // namespace lcf
