#pragma once

namespace orbelan::ui {

// Esc on an open pop-up (a combo's or lookup combo's list, a date's
// calendar, a menu) closes the pop-up and nothing else: no window's Esc
// shortcut (Sair, Fechar) takes it as well, which would close the window
// under the list. Installs, once per application, the filter that gives
// Esc to the open pop-up; the windows' bases and the modal runner call it.
void giveEscapeToPopups();

} // namespace orbelan::ui
