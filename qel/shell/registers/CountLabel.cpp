/*
 * A label that receives the row count through TextSink and shows it.
 */
#include "qel/shell/registers/CountLabel.h"

CountLabel::CountLabel(QWidget* parent)
    : QLabel(parent)
{
}

void CountLabel::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}
