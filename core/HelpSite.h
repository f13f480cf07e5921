#pragma once
#include <QString>

// Where the product web site's help pages live for the chosen language. Set once by start-up when the
// translator is installed; read on the GUI thread by every panel that opens a help page.
namespace HelpSite {

// siteHost + "/" + the first two letters of the language, lower case.
void SetBase(const QString& siteHost, const QString& language);

// The help site base; empty before SetBase.
QString Base();

// The site's home: the part of the base between its first "." and its language suffix.
QString Home();

// "https://" + the base + path (which starts with "/"): every page of the site the program opens.
QString Url(const QString& path);
// A help page: Url("/player/help/" + anchor).
QString HelpUrl(const QString& anchor);

}  // namespace HelpSite
