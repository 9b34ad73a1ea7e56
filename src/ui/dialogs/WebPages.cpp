/*
 * Web links go through one check: only strictly parsed http or https addresses with a host reach
 * the replaceable opener, and anything else returns false.
 */
#include "ui/dialogs/WebPages.h"

#include <QDesktopServices>

namespace penmoor::ui {

WebPageOpener& WebOpener()
{
    static WebPageOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

bool OpenWebPage(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty())
        return false;
    WebOpener()(url);
    return true;
}

}  // namespace penmoor::ui
