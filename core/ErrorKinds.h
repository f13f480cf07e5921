#pragma once
#include <QString>
#include <cstdint>

// What the error panel shows for one error value, kept free of widgets so that the whole table of
// kinds can be checked without a display. Texts are translated in the context "MError".
struct ErrorView {
    // Button set bits. FootOnly shows the foot row even when no action button is in it (the help
    // button lives there too).
    enum Button : int { FootOnly = 1, Retry = 4, Redownload = 8, GoToExam = 16 };

    bool hidden = false;  // kind 0: the panel only hides
    QString icon;         // resource of the 80 x 80 picture
    QString text;         // translated and filled
    int buttons = 0;      // Button bits
    QString helpCaption;  // translated; empty when there is no help button
    QString helpAnchor;   // path under "/player/help/" of the help site
};

namespace ErrorKinds {

ErrorView Describe(int32_t kind, int32_t code, const QString& message);

// The anchor of the help page that offers the new version.
QString UpdateAnchor();

// The caption of the button that offers the new version, translated; the panel's own offer of an
// update shows the same words as the table's, from the one place that translates them.
QString UpdateCaption();

// "https://" + help site base + "/player/help/" + anchor.
QString HelpUrl(const QString& anchor);

}  // namespace ErrorKinds
