#pragma once
// The language buttons' setters, and the choice at first start from the device's language.
#include <string>

#include "engine/scene/game_object.h"

class LanguageController : public engine::Component {
  MURK_COMPONENT(LanguageController, engine::Component)
 public:
  void SetEnglish();
  MURK_OP(SetEnglish)
  void SetPortuguese();
  MURK_OP(SetPortuguese)
  void SetSpanish();
  MURK_OP(SetSpanish)
  void SetRussian();
  MURK_OP(SetRussian)
  void SetJapanese();
  MURK_OP(SetJapanese)
  void SetChinese();
  MURK_OP(SetChinese)
  void SetThai();
  MURK_OP(SetThai)
  void SetFrench();
  MURK_OP(SetFrench)
  void SetIndonesian();
  MURK_OP(SetIndonesian)
  void SetGerman();
  MURK_OP(SetGerman)
  void SetPolish();
  MURK_OP(SetPolish)
  void SetCzech();
  MURK_OP(SetCzech)

  // The launch choice: a stored language is applied again; without one the device's language
  // picks it. The game runs it once before its first scene, so the first texts are right too.
  static void ChooseLanguage();
  // The language a device language selects at first start.
  static std::string ForDeviceLanguage(const std::string& deviceLanguage);

  void Start() override { ChooseLanguage(); }
};
