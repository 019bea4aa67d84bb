#pragma once

#include "qel/data/TextSink.h"

#include <QLabel>

// The row counter of a register window: a static text that the list loader writes.
class CountLabel : public QLabel, public TextSink {
    Q_OBJECT
public:
    explicit CountLabel(QWidget* parent = nullptr);
    void SetText(const std::string& text) override;
};
