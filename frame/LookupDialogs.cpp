#include "frame/LookupDialogs.h"

namespace orbelan::frame {

void CriaPesquisasGlobais()
{
    // HOOK: the lookup dialogs are created here once they exist.
}

void LiberaPesquisasGlobais()
{
    // HOOK: the lookup dialogs are freed here once they exist.
}

} // namespace orbelan::frame
