#pragma once

#include <QLineEdit>

#include <functional>

namespace orbelan::framework {

// Single-line edit for numbers. It accepts only what can make a number,
// keeps the decimals in bounds, toggles the sign with '-', checks a range
// when the user leaves it and, unfocused, shows the value with thousands
// separators. The number lives in the text.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }

    // What the control shows while it does not have the focus.
    QString paintedText() const;

    // The standard beep by default; tests count instead.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

signals:
    // The range check failed on leaving; without a receiver the control beeps.
    void OnOutOfRange();
    // The user left the control with a value in range.
    void OnExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QChar decimalSeparator() const;
    QString fixedText(double value) const;
    bool allSelected() const;
    bool inRange(double value) const;
    // Each returns true when it has dealt with the key.
    bool refuse(QKeyEvent* event);
    void toggleSign();
    bool placeSeparator();
    bool keepDecimalLimit();

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selectOnClick_ = false;
    // The left button is down in the click that gave the focus: the whole
    // text stays selected until it is released, however the hand moves.
    bool enteringClick_ = false;
    std::function<void()> beep_;
};

} // namespace orbelan::framework
