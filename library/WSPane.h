#pragma once
#include <QString>

#include "library/WPane.h"

class QLineEdit;
class QTimer;
class WLoad;

// A pane with a search field in its header. Typing hides the content behind a spinner and runs the
// page's Search once, 1.5 s after the last keystroke, with the text in lower case. GUI thread only.
class WSPane : public WPane {
    Q_OBJECT
public:
    explicit WSPane(QWidget* parent = nullptr);

    // Back to browsing: the field emptied and closed without running a search. Pages call it when
    // they rebuild their rows.
    void ResetSearch();

    QLineEdit* Field() const { return field_; }
    QWidget* SearchRow() const { return searchRow_; }
    QWidget* TitleRow() const { return titleRow_; }
    BButton* SearchButton() const { return searchButton_; }
    BButton* CloseButton() const { return closeButton_; }
    WLoad* Spinner() const { return spinner_; }

protected:
    // Shows only the rows that match; the text is already lower case, empty shows every row.
    virtual void Search(const QString& text) = 0;

private:
    void OpenSearch();
    void Edited();
    void RunSearch();
    void CloseSearch();
    void EndTyping();

    QWidget* searchRow_;
    QLineEdit* field_;
    BButton* closeButton_;
    BButton* searchButton_;
    WLoad* spinner_;
    QTimer* delay_;
};
