#pragma once

#include "forms/Form.h"

// Placeholder: this window is not built yet.
class frmWordsUsed : public Form {
    Q_OBJECT
public:
    frmWordsUsed() : Form("frmWordsUsed", 11940, 705) {}
    void append(const QString& t) { text_ += t; }
    void replace(const QString& t) { text_ = t; }
    void clear() { text_.clear(); }
    void refresh() {}
    QString text() const { return text_; }

private:
    QString text_;
};
