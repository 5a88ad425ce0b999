#pragma once

#include "design/design.h"
#include "network/response_set.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QCustomPlot;
class QCPAxisRect;
class QDoubleSpinBox;
class QLabel;

namespace lcf {

// 周波数特性: the response of every circuit of the last calculation, with
// the values designed (solid) and the values the boxes show (dashed).
// S21 above, return loss below, group delay on request; markers at f0,
// the band edges and the notches. Drag to pan, wheel to zoom.
class ResponseWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ResponseWindow(QWidget* parent = nullptr);
    ~ResponseWindow() override;

    // A new design: every curve anew. shown reads a box's value as it shows now.
    void setDesign(const Design& design, BoxValue shown, const QString& calculation);

    // The boxes changed: the shown curves anew.
    void refreshShown();

    // The whole sweep in view again.
    void showWholeSweep();

    [[nodiscard]] bool saveCsv(const QString& path) const;
    [[nodiscard]] bool savePng(const QString& path);
    [[nodiscard]] bool saveSvg(const QString& path);

    [[nodiscard]] QCustomPlot* plot() const { return plot_; }
    [[nodiscard]] const ResponseSet& responses() const { return set_; }
    [[nodiscard]] QString pointerText() const;

private:
    void createControls();
    void recompute();
    void redraw(bool replot = true);
    void drawMarkers();
    void showPointer(const QPoint& position);
    void askAndSave(const QString& filter, const QString& suffix, const std::function<bool(const QString&)>& save);
    [[nodiscard]] Losses losses() const;

    QCustomPlot* plot_ = nullptr;
    QCPAxisRect* transmission_ = nullptr;
    QCPAxisRect* reflection_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* pointer_ = nullptr;
    QCheckBox* delay_ = nullptr;
    QDoubleSpinBox* coilQ_ = nullptr;
    QDoubleSpinBox* capacitorQ_ = nullptr;

    std::optional<Design> design_;
    BoxValue shown_;
    ResponseSet set_;
};

}  // namespace lcf
