#pragma once

#include "platform/textprint/TextDocument.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orbelan::textprint {

// Shows a closed report before it is printed. Modal: it returns when the
// user closes it; the user may print from it any number of times.
class PreviewPresenter {
public:
    virtual ~PreviewPresenter() = default;
    virtual void show(const TextDocument& document, const std::function<void()>& print) = 0;
};

// Records what was previewed; optionally prints as if the user asked to.
class RecordingPreview : public PreviewPresenter {
public:
    explicit RecordingPreview(bool userPrints = false) : userPrints_(userPrints) {}

    void show(const TextDocument& document, const std::function<void()>& print) override
    {
        documents.push_back(document);
        if (userPrints_)
            print();
    }

    std::vector<TextDocument> documents;

private:
    bool userPrints_;
};

// The preview window: one page at a time as the form's text, wide enough
// for the page's lines where the screen allows, scrolling where it does not.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const TextDocument& document, std::function<void()> print, QWidget* parent = nullptr);

    int currentPage() const { return page_; }
    void showPage(int page); // 1-based

private:
    QSize openingSize() const;

    TextDocument document_;
    std::function<void()> print_;
    int page_ = 0;
    QPlainTextEdit* text_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

class QtPreviewPresenter : public PreviewPresenter {
public:
    void show(const TextDocument& document, const std::function<void()>& print) override;
};

} // namespace orbelan::textprint
