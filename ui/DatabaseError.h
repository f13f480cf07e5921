#pragma once

class QSqlError;
class QSqlQuery;
class QWidget;

// Shows the database error dialog (reset offered) when the query failed; false when it did not.
bool ReportDatabaseError(QWidget* parent, const QSqlQuery& failed);
bool ReportDatabaseError(QWidget* parent, const QSqlError& error);
