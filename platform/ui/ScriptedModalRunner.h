#pragma once

#include "platform/ui/ModalRunner.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace orbelan::ui {

// A modal runner for tests: each window shown is handed, visible, to the next
// script in the queue, which may work its controls and close it; a window the
// script leaves open is closed with Cancel. Without a script the window is
// closed with Cancel at once. Records the object names of the windows shown.
class ScriptedModalRunner : public ModalRunner {
public:
    using Script = std::function<void(QDialog&)>;

    void then(Script script) { scripts_.push_back(std::move(script)); }
    const QStringList& shown() const { return shown_; }
    std::size_t unused() const { return scripts_.size(); }

    ModalResult run(QDialog& window) override;

private:
    std::deque<Script> scripts_;
    QStringList shown_;
};

// Installs a ScriptedModalRunner for the lifetime of this object.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ScriptedModalRunner* operator->() const { return runner_; }

private:
    ScriptedModalRunner* runner_;
    std::unique_ptr<ModalRunner> previous_;
};

} // namespace orbelan::ui
