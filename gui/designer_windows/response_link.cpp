/*
 * Hands a designer's circuits to the shared response view, fetched from the source on first use;
 * follow updates that view only while it still shows what this link last gave it.
 */
#include "designer_windows/response_link.h"

#include <QWidget>

namespace lcf {

void ResponseLink::show(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz,
                        double toMhz)
{
    if (!view_ && source_)
        view_ = source_();
    if (!view_)
        return;
    view_->setCircuits(std::move(circuits), calculation, fromMhz, toMhz);
    // The serial just after our circuits; a different one later means something else was shown
    // there.
    serial_ = view_->shownSerial();
    QWidget* window = view_->widget();
    window->show();
    window->raise();
    window->activateWindow();
}

bool ResponseLink::following() const
{
    return view_ && view_->widget()->isVisible() && view_->shownSerial() == serial_;
}

void ResponseLink::follow(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz,
                          double toMhz)
{
    if (!following())
        return;
    view_->setCircuits(std::move(circuits), calculation, fromMhz, toMhz);
    serial_ = view_->shownSerial();
}

}  // namespace lcf
