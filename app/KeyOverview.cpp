/*
 * Builds the list of keys as one rich-text table, a row for each pair that Rows() returns, and
 * opens the dialog at the end of its own constructor. Creating the object is therefore all a
 * caller has to do.
 */
#include "app/KeyOverview.h"

#include <QLabel>

KeyOverview::KeyOverview(QWidget* parent) : WDialog(parent) {
    // Closing the dialog deletes it, so it has to be created with new, and a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(tr("Keyboard Keys"));
    QString html = QStringLiteral("<table cellpadding='4'>");
    // Key names and descriptions are escaped before they go between the tags, so a translation
    // holding an ampersand or angle bracket shows as text.
    for (const auto& row : Rows())
        html += QStringLiteral("<tr><td><b>") + row.first.toHtmlEscaped() + QStringLiteral("</b></td><td>") +
                row.second.toHtmlEscaped() + QStringLiteral("</td></tr>");
    html += QStringLiteral("</table>");
    auto* table = new QLabel(html);
    table->setObjectName(QStringLiteral("keys"));
    table->setTextFormat(Qt::RichText);
    table->setStyleSheet(QStringLiteral("color: #FFF; font-size: 14px; padding: 12px 20px"));
    SetContent(table);
    AddButton(tr("Close"));
    open();
}

QList<QPair<QString, QString>> KeyOverview::Rows() {
    return {
        {QStringLiteral("Space"), tr("Play or pause")},
        {QStringLiteral("←"), tr("Back 10 seconds")},
        {QStringLiteral("→"), tr("Forward 10 seconds")},
        {QStringLiteral("↑"), tr("Volume up")},
        {QStringLiteral("↓"), tr("Volume down")},
        {QStringLiteral("["), tr("Slower by 0.1x")},
        {QStringLiteral("]"), tr("Faster by 0.1x")},
        {QStringLiteral("N"), tr("Take a note at this moment")},
        {QStringLiteral("C"), tr("Captions: off, or the next language")},
        {QStringLiteral("Enter"), tr("Full screen on or off")},
        {QStringLiteral("Esc"), tr("Leave full screen")},
        {QStringLiteral("Tab"), tr("Move between the buttons and bars; Space presses the button in focus")},
        {QStringLiteral("F1, ?"), tr("Show this list")},
    };
}
