#pragma once

// How a designer's window shows its circuits in 周波数特性: in the one
// response window the main window loads, asked for when first needed.
// While that window still shows what this designer gave it last, each new
// design follows there; once anything else was shown, it no longer does.

#include "response_window/response_view.h"

#include <QString>

#include <functional>
#include <vector>

namespace lcf {

class ResponseLink {
public:
    // Gives the response window, loading it if need be; null when it
    // cannot be loaded (the main window has said why).
    using Source = std::function<ResponseView*()>;

    void setSource(Source source) { source_ = std::move(source); }

    // The circuits in the response window, which is shown and raised.
    void show(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz, double toMhz);

    // The circuits in the response window if it is shown and still shows
    // what show or follow gave it last.
    void follow(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz, double toMhz);

    [[nodiscard]] bool following() const;

    // The response window, once asked for; null before.
    [[nodiscard]] const ResponseView* view() const { return view_; }

private:
    Source source_;
    ResponseView* view_ = nullptr;  // the main window's, once asked for
    int serial_ = -1;                // what it showed after our last circuits
};

}  // namespace lcf
