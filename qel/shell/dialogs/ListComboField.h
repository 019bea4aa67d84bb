#pragma once

class QColor;
class QComboBox;

// Paints a combo without an edit field (a drop-down list) with its text field in the given
// colour. Styles draw such a combo as a button, whose shading washes a light colour out to
// white; the required-field colours must read as clearly on it as on an edit. Call it while the
// combo handles its paint event.
void PaintListComboField(QComboBox& combo, const QColor& field);
