/*
 * Turns a failed query or SQL error into a dialog whose button resets the database; the query form
 * just passes on its last error.
 */
#include "ui/DatabaseError.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include "core/Database.h"
#include "ui/WDialog.h"

bool ReportDatabaseError(QWidget* parent, const QSqlQuery& failed) {
    return ReportDatabaseError(parent, failed.lastError());
}

bool ReportDatabaseError(QWidget* parent, const QSqlError& error) {
    // No error means no dialog, so a caller can use the result directly as its failure test.
    if (error.type() == QSqlError::NoError) return false;
    auto* dialog = new WDialog(parent);
    dialog->AddButton(QCoreApplication::translate("Win", "Reset APP"), [] { ResetDatabase(); });
    const QString head = QCoreApplication::translate("Win", "DB %1 Error.").arg(int(error.type()));
    // The body is HTML, so both texts are escaped; a "<" in the driver's message would otherwise
    // be read as markup.
    dialog->SetBody(
        QStringLiteral("<p>") + head.toHtmlEscaped() + QStringLiteral("</p>") + error.text().toHtmlEscaped(), true);
    return true;
}
