#pragma once

// What the main window asks of 周波数特性. The window itself lives in a
// module of its own, loaded the first time it is opened, so that the main
// window's start-up never loads the plotting library.

#include "design/design.h"
#include "design_file/design_file.h"
#include "model/circuit.h"
#include "network/network.h"
#include "parts/parts_list.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace lcf {

// A designer's circuit and where it works: its parts are chosen for that.
// Edited: its values were typed over the design's, and its curves and
// files say so.
struct WorkingCircuit {
    model::Circuit circuit;
    Working working;
    bool edited = false;
};

class ResponseView {
public:
    virtual ~ResponseView() = default;

    [[nodiscard]] virtual QWidget* widget() = 0;

    // A new design: every curve anew. shown reads a box's value as it shows now.
    virtual void setDesign(const Design& design, BoxValue shown, const QString& calculation) = 0;

    // The boxes changed: the shown curves anew.
    virtual void refreshShown() = 0;

    // How the parts are chosen: the series, trimmers, the core.
    [[nodiscard]] virtual PartsOptions partsOptions() const = 0;

    // Where none of a band-pass design's circuits can be built, the window
    // offers the coupled-resonator designer for the same band: open is
    // called with the press's centre frequency (MHz), bandwidth (MHz) and
    // impedance (ohm). Until one is given the offer cannot be taken.
    using OpenDesigner = std::function<void(double f0, double bw, double r)>;
    virtual void setOpenDesignerHandler(OpenDesigner open) = 0;
    // A designer's circuits, in place of any design: each one's S21, return
    // loss and delay with its values (as designed, or as edited) and, on request, with its
    // parts as built, chosen for where it works; from fromMhz to toMhz
    // (above zero); calculation is the caption.
    virtual void setCircuits(std::vector<WorkingCircuit> circuits, const QString& calculation, double fromMhz,
                             double toMhz) = 0;

    // Told each time the options the parts are chosen by change, so that
    // the lists shown elsewhere follow them.
    using PartsOptionsChanged = std::function<void(const PartsOptions&)>;
    virtual void setPartsOptionsHandler(PartsOptionsChanged changed) = 0;

    // The options under the plot (Q, parts, delay, scale), as a design file
    // holds them. Set, they are shown and kept for the next session.
    [[nodiscard]] virtual ResponseOptions options() const = 0;
    virtual void setOptions(const ResponseOptions& options) = 0;
    // Told each time any of those options changes (the design's file holds them).
    using OptionsChanged = std::function<void()>;
    virtual void setOptionsHandler(OptionsChanged changed) = 0;

    // The measured Touchstone file drawn, its name and text; nothing when none is.
    [[nodiscard]] virtual std::optional<design_file::Measured> measured() const = 0;
    // Draws a measured file from its text, in place of any drawn; nothing
    // takes the drawn one away. A text that does not read is a warning, and
    // nothing changes (false).
    virtual bool setMeasured(const std::optional<design_file::Measured>& measured) = 0;

    // Counts the designs and circuits set so far: whoever set the last one
    // can tell whether the window still shows it.
    [[nodiscard]] virtual int shownSerial() const = 0;

    // True while 公差 shows a spread: a build sheet printed meanwhile shows
    // the spread of its circuit with the same tolerances, samples and seed
    // (the options).
    [[nodiscard]] virtual bool toleranceShown() const = 0;
};

// The module's one entry point: a new response window, a top-level window
// owned by parent.
using CreateResponseView = ResponseView* (*)(QWidget* parent);
inline constexpr const char* kCreateResponseView = "lcfCreateResponseView";

}  // namespace lcf
