#include "platform/web/browser_url_opener.h"

#include <emscripten.h>

#include "platform/core/log.h"

namespace ts {

bool OpenUrlInNewTab(const std::string& url) {
  // The address goes to window.open as a string: it is never evaluated.
  int opened = EM_ASM_INT(
      {
        if (typeof window == 'undefined') return 0;
        window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
        // With noopener the browser hands back no tab even when it opened one.
        return 1;
      },
      url.c_str());
  if (!opened) Log::Notice("cannot open the link: no browser window");
  return opened != 0;
}

}  // namespace ts
