#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tarvo::test {

// Runs `inside` on the dialog, message box or menu that `open` brings up (a modal one, whose
// exec() only returns once `inside` has closed it); false when none came up within 5 seconds.
bool WithNextModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside);

// The texts a clerk reads in a window (UTF-8): its title, and the tips, labels, buttons, group
// titles, tabs, combo entries, list entries, column titles and menu entries of it and its
// visible children.
std::vector<std::string> VisibleTexts(const QWidget* window);

}  // namespace tarvo::test
