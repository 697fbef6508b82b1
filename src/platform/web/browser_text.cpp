/*
 * Passes text between the game and the page through small scripts. Strings go out as pointers to
 * UTF-8 text that the script decodes; an answer comes back in two calls, first its length, then
 * its bytes.
 */
#include "platform/web/browser_text.h"

#include <emscripten.h>

namespace ts {

std::optional<std::string> AskTextInPage(const std::string& question, const std::string& current) {
  // The answer waits in the page until its length is known here.
  const int bytes = EM_ASM_INT(
      {
        if (typeof window == 'undefined') return -1;
        var answer = window.prompt(UTF8ToString($0), UTF8ToString($1));
        if (answer == null) return -1;
        Module.tightspotAnswer = answer;
        return lengthBytesUTF8(answer);
      },
      question.c_str(), current.c_str());
  // An empty answer has length 0 and is returned as an empty string, distinct from cancelling.
  if (bytes < 0) return std::nullopt;
  // One byte extra for the zero that stringToUTF8 writes at the end; the resize below drops it.
  std::string answer(static_cast<size_t>(bytes) + 1, '\0');
  EM_ASM(
      {
        stringToUTF8(Module.tightspotAnswer, $0, $1);
        Module.tightspotAnswer = null;
      },
      answer.data(), bytes + 1);
  answer.resize(static_cast<size_t>(bytes));
  return answer;
}

bool CopyTextInPage(const std::string& text) {
  return EM_ASM_INT(
             {
               if (typeof window == 'undefined') return 0;
               var text = UTF8ToString($0);
               function byHand() { window.prompt('Copy this, then paste it where it goes:', text); }
               if (navigator.clipboard && navigator.clipboard.writeText) {
                 // The write finishes later, so true is returned before its outcome is known; a
                 // refusal brings up the prompt box.
                 navigator.clipboard.writeText(text).catch(byHand);
               } else {
                 byHand();
               }
               return 1;
             },
             text.c_str()) != 0;
}

}  // namespace ts
