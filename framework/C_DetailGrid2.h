#pragma once

#include "framework/RecordEditor.h"

namespace orbelan::framework {

// The record editor of the product and family windows: Grava runs the
// pending exit check itself; the messages are Portuguese only.
class TF_DetailGrid2 : public RecordEditor {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
};

} // namespace orbelan::framework
