#pragma once
// The hunters' looks: library materials ("partygoer_suit", "party_hat", "party_face", "hound_hide",
// "hound_gums", "duller_pale", "duller_rag", "skinstealer_flesh", "skinstealer_skin", "monster_mouth")
// on textures made here and the stock ones, and a "Cone" mesh (1 across, 1 tall, base at y = 0) for
// hats, ears and snouts. Defined when the program starts; call again after the libraries are cleared.
namespace engine {

void RegisterMonsterLooks();

}  // namespace engine
