#pragma once

#include <functional>

class QWidget;

// Takes the act family's screenshots on the logged-in demo database: the calculation-type
// choice ("act-tip-calcul.png"), the calculation pages of an automatic act on the demo forest
// after its volumes were computed with the demonstration coefficients ("act-calcul-ua.png",
// "act-calcul-specii.png", "act-calcul-nr-arbori.png"), the volume page of a manual act
// ("act-calcul-volume.png"), and the act editor holding the computed act ("act-editor.png").
// `shoot` grabs a widget to the named file. False when a lookup of the demo data failed or the
// calculation refused the demo stand.
bool ShootActs(QWidget* parent, const std::function<void(QWidget*, const char*)>& shoot);
