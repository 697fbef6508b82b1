/*
 * Turns the loading panel on before asking for the scene; an unset panel is skipped.
 */
#include "front_end/main_menu.h"

#include "platform/device/device_services.h"

namespace ts {

void MainMenu::LoadLevel(const std::string& name) {
  if (Loading) Loading->SetActive(true);
  LoadScene(name);
}

void MainMenu::Exit() { Device().Quit(); }

}  // namespace ts
