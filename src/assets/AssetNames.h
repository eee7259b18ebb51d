// The one list of asset ids that the game's code names: atlases, regions,
// animation sequences, sounds and texts. The asset generator checks that it
// produces every one of them and the content tests check the generated folder.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moravels::AssetNames {

using Name = std::string_view;

// Folders and files of the application folder.
inline constexpr Name INTERFACE_DIR = "interface";
// Folder names carry no trailing slash, so whoever builds a path has to add the separator.
inline constexpr Name ENTITIES_DIR = "entities";
inline constexpr Name SOUNDS_DIR = "sounds/FX";
inline constexpr Name TEXTS_FILE = "text/textos.xml";
inline constexpr Name LEVELS_DIR = "levels";
inline constexpr Name CINEMATICS_DIR = "cinematics";
inline constexpr Name FONT_FILE = "fonts/DejaVuSans.ttf";
// Texture pages are plain PNG files: there is no GPU-compressed container here.
inline constexpr Name TEXTURE_EXTENSION = "png";
// Written without the dot, like the texture extension: the base name "dieGurdok" needs both the
// dot and "mp3" to become a file name.
inline constexpr Name SOUND_EXTENSION = "mp3";

// Atlases and single textures.
inline constexpr Name ATLAS_INTERFAZ = "interfaz";
inline constexpr Name ATLAS_SCREENS = "screens";
inline constexpr Name ATLAS_MODIFIERS = "modifiers";
// The same text as ENTITIES_DIR, but this one names an atlas and the other a folder; keep them
// apart, so that either can change alone.
inline constexpr Name ATLAS_ENTITIES = "entities";
inline constexpr Name TEXTURE_WORKING = "working";

// Bitmap-font glyphs are "c" + the UTF-16 code unit in decimal; key caps of
// arrow keys are "k" + the key code.
inline constexpr Name GLYPH_PREFIX = "c";
// Key code 37 gives "k37". The four results are also spelled out in INTERFAZ_REGIONS, so a new
// code here needs a region there.
inline constexpr Name KEY_CAP_PREFIX = "k";
inline constexpr std::array<int, 4> ARROW_KEY_CODES = {37, 38, 39, 40};

// Appends the UTF-16 code units of a UTF-8 text, the units glyphs are named
// by; false (with `out` partly filled) when the text is not valid UTF-8.
inline bool appendUtf16(std::u16string& out, std::string_view utf8) {
  // Each round consumes one whole code point; i moves at the end of the round, by the length of
  // the sequence just read.
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells how many continuation bytes follow, from 0 for ASCII to 3. The answer is
    // -1 for a byte that cannot lead, such as a stray continuation byte 0x80.
    int extra = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    // The last byte of the sequence sits at i + extra and must lie inside the text, so a sequence
    // cut off at the end fails here before any read past it. Units appended in earlier rounds stay
    // in the output.
    if (extra < 0 || (extra > 0 && i + extra >= utf8.size())) return false;
    // The mask keeps the payload bits of the lead byte: 0x1f for two-byte sequences, 0x0f for
    // three and 0x07 for four. For 0xC3 0xB1 the lead gives 0xC3 & 0x1f = 3.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      // A continuation byte has the top bits 10; anything else means the sequence broke off early.
      if ((next & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits. Going on with 0xC3 0xB1: (3 << 6) | 0x31 = 0xF1,
      // which is 241, so the glyph is named "c241".
      cp = (cp << 6) | (next & 0x3f);
    }
    i += 1 + extra;
    if (cp >= 0x10000) {
      // Code points above 0xFFFF need two UTF-16 units, and so two glyph names. For U+1F600 the
      // remainder is 0xF600: its upper ten bits give 0xD83D and its lower ten bits 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  // An empty text also ends here, with nothing appended.
  return true;
}

// The spelling and capitals matter, because these ids are joined into sequence and sound names
// such as "Gurdok_idle" and "dieGurdok". The Name(...) around each literal lets the array deduce
// string_view elements and its own length.
inline constexpr std::array CREATURES = {Name("Gurdok"), Name("Tolbo"), Name("Brixo"), Name("Yelba")};

// Pushable kinds by entity id; each also names its prize-slot image in "interfaz".
inline constexpr std::array PUSHABLE_IDS = {Name("peppermint"),     Name("prize_pomegranate"),
                                            Name("painting"),       Name("iceCube"),
                                            Name("prize_tuna"),     Name("prize_mango"),
                                            Name("sockWhite"),      Name("prize_lime"),
                                            Name("bule"),           Name("prize_apple"),
                                            Name("prize_pitaya"),   Name("mejoralito"),
                                            Name("pushable_crate"), Name("calcetinConRombosmanSock"),
                                            Name("trunk"),          Name("bandage"),
                                            Name("prize_orange"),   Name("prize_guava")};
// Kept out of PUSHABLE_IDS because it has a sequence beyond "idle"; its entry in ENTITY_SEQUENCES
// supplies both.
inline constexpr Name FIRECRACKER_ID = "Cuete";

// Regions of "interfaz" other than glyphs and prize-slot images.
inline constexpr std::array INTERFAZ_REGIONS = {
    // generic, link, level and creature buttons of the theme
    Name("buttonUp"), Name("buttonHover"), Name("buttonDown"), Name("buttonDisabled"), Name("linkUp"),
    Name("linkHover"), Name("linkDown"), Name("levelBack"), Name("levelBackHover"), Name("levelBackDisabled"),
    Name("levelPassed"), Name("levelPassedHover"), Name("cinematic"), Name("cinematicHover"), Name("cinematicDisabled"),
    Name("btnGurdokUp"), Name("btnGurdokHover"), Name("btnGurdokDisabled"), Name("btnTolboUp"), Name("btnTolboHover"),
    Name("btnTolboDisabled"), Name("btnBrixoUp"), Name("btnBrixoHover"), Name("btnBrixoDisabled"), Name("btnYelbaUp"),
    Name("btnYelbaHover"), Name("btnYelbaDisabled"),
    // image buttons: "button" + name + state
    Name("buttonPlayUp"), Name("buttonPlayHover"), Name("buttonPlayDown"), Name("buttonBackUp"),
    Name("buttonBackHover"), Name("buttonBackDown"), Name("buttonHelpUp"), Name("buttonHelpHover"),
    Name("buttonHelpDown"), Name("buttonContinueUp"), Name("buttonContinueHover"), Name("buttonContinueDown"),
    Name("buttonContinueDisabled"), Name("buttonReplayUp"), Name("buttonReplayHover"), Name("buttonReplayDown"),
    Name("buttonCloseUp"), Name("buttonCloseHover"), Name("buttonCloseDown"), Name("buttonPauseUp"),
    Name("buttonPauseHover"), Name("buttonPauseDown"), Name("buttonLevelsUp"), Name("buttonLevelsHover"),
    Name("buttonLevelsDown"), Name("buttonConfigUp"), Name("buttonConfigHover"), Name("buttonConfigDown"),
    Name("buttonShareUp"), Name("buttonShareHover"), Name("buttonShareDown"), Name("buttonFacebookUp"),
    Name("buttonFacebookHover"), Name("buttonFacebookDown"), Name("buttonTwitterUp"), Name("buttonTwitterHover"),
    Name("buttonTwitterDown"),
    // other controls
    Name("cursor"), Name("pageUnselected"), Name("pageChecked"), Name("pageSelected"), Name("fondoProgress"),
    Name("barraProgress"), Name("textInput"),
    // shell, pop-ups and help
    Name("gear"), Name("dedo"), Name("dosdedos"), Name("dedopresionado"), Name("dosdedospresionado"), Name("punto"),
    Name("teclaUp"), Name("teclaDown"), Name("k37"), Name("k38"), Name("k39"), Name("k40"), Name("shadow"),
    Name("popUp"),
    // heads-up display
    Name("indicator"), Name("placeholder"), Name("keyUntaken"), Name("keyTaken"), Name("galloNoche"), Name("galloDia"),
    Name("manecilla"),
    // results and menus
    Name("completedYes"), Name("keyYes"), Name("timeYes"), Name("tache"), Name("looser"), Name("winner"),
    Name("huella")};

// Full region names, to be used as they stand. The creature pictures cannot be derived from the
// entity ids by lowering the case: "gurdo" lacks the final letter of "Gurdok".
inline constexpr std::array SCREENS_REGIONS = {
    Name("logoQZ"), Name("nube"), Name("mainBk2"), Name("logo"), Name("brixo"), Name("tolbo"), Name("yelba"),
    Name("gurdo"), Name("packBack"), Name("packBackSelected"), Name("Pack0"), Name("Pack1"), Name("backgroundBlue"),
    Name("backgroundYellow"), Name("backgroundGreen"), Name("backgroundPurple"),
    // help icons: "help" + creature + topic (the help browser's pictures and the signs' topics)
    Name("helpGurdokPush"), Name("helpGurdokDig"), Name("helpGurdokMove"), Name("helpTolboPush"),
    Name("helpTolboClimb"), Name("helpTolboSwitch"), Name("helpTolboMove"), Name("helpBrixoWalk"),
    Name("helpBrixoClimb"), Name("helpBrixoBridge"), Name("helpBrixoMove"), Name("helpYelbaWalk"),
    Name("helpYelbaJump"), Name("helpYelbaBraids"), Name("helpYelbaMove")};

// The lower-case "cuete" is a region of the modifiers atlas and differs from the entity id
// "Cuete", whose sequences are in the entities atlas.
inline constexpr std::array MODIFIERS_REGIONS = {Name("hole"), Name("cuete")};

// Animation sequences of the atlas "entities", by entity id; a sequence is
// stored as entity id + "_" + name. Derived sequences ("floatingFall",
// "actionBack", the pushables' slides) and the placeholder "none" are built
// by the game and not drawn.
inline constexpr std::array CREATURE_SEQUENCES = {
    Name("idle"),      Name("idleToStep"), Name("step2"), Name("stepToIdle1"), Name("step1"),     Name("stepToIdle2"),
    Name("stepDown1"), Name("fallInit"),   Name("fall"),  Name("fallEnd"),     Name("stepDown2"), Name("stepUp1"),
    Name("stepUp2"),   Name("turn"),       Name("die"),   Name("select"),      Name("win")};
// Only what Gurdok has beyond CREATURE_SEQUENCES. A name listed in both would come out twice from
// allSequenceNames, which does not remove duplicates.
inline constexpr std::array GURDOK_SEQUENCES = {Name("push1"),   Name("push2"),   Name("pushUp1"),
                                                Name("pushUp2"), Name("digInit"), Name("dig1"),
                                                Name("dig2"),    Name("digEnd"),  Name("digUnable")};
// Brixo has "bridgeUnable" and Yelba does not; the sound table makes the same distinction by
// giving that action to BRIXO_ONLY.
inline constexpr std::array BRIXO_SEQUENCES = {Name("bridgeInit"),   Name("bridge"),    Name("bridgeEnd"),
                                               Name("bridgeUnable"), Name("climbInit"), Name("climbUnable"),
                                               Name("climbEnd")};
// Shares its three bridge names with Brixo, yet the stored names stay distinct through the entity
// prefix: "Brixo_bridge" and "Yelba_bridge".
inline constexpr std::array YELBA_SEQUENCES = {Name("bridgeInit"), Name("bridge"),  Name("bridgeEnd"),
                                               Name("jump"),       Name("jumpEnd"), Name("jumpUnable")};
// The push names repeat Gurdok's and the climb names Brixo's. They are listed again because each
// creature has one list of its own, and a shared one would also apply to creatures without these
// actions.
inline constexpr std::array TOLBO_SEQUENCES = {Name("push1"),    Name("push2"),        Name("pushUp1"),
                                               Name("pushUp2"),  Name("climbInit"),    Name("climbUnable"),
                                               Name("climbEnd"), Name("actionUnable"), Name("switch")};
// A list of one, so that allSequenceNames can treat pushables like other entities: "trunk" yields
// just "trunk_idle".
inline constexpr std::array PUSHABLE_SEQUENCES = {Name("idle")};
inline constexpr std::array FIRECRACKER_SEQUENCES = {Name("idle"), Name("boom")};
inline constexpr std::array WASP_SEQUENCES = {Name("idle"), Name("turn"), Name("flyDown"), Name("flyFront"),
                                              Name("flyUp")};
// The pig does not use CREATURE_SEQUENCES, although all of its names occur there: it has no "die",
// "select", "win" or step-to-idle sequences, and the generator would be asked for them.
inline constexpr std::array PIG_SEQUENCES = {Name("idle"),     Name("turn"),    Name("idleToStep"), Name("fall"),
                                             Name("fallInit"), Name("fallEnd"), Name("step1"),      Name("step2"),
                                             Name("stepUp1"),  Name("stepUp2"), Name("stepDown1"),  Name("stepDown2")};
inline constexpr std::array SCORPION_SEQUENCES = {Name("idle"), Name("turn"),    Name("walk"),    Name("fallInit"),
                                                  Name("fall"), Name("fallEnd"), Name("climbUp"), Name("climbDown")};
inline constexpr std::array IDLE_ONLY_SEQUENCES = {Name("idle")};
// Used both by entries of ENTITY_SEQUENCES and by all the help markers, so a name added here is
// demanded of both groups.
inline constexpr std::array TWO_STATE_SEQUENCES = {Name("idle"), Name("action")};

// The key's pick-up animation is stored under this full name, without an entity id.
inline constexpr Name KEY_TAKEN_SEQUENCE = "prize_taken";

// Entity ids in lower case, separate from the "helpGurdokPush" style of region names in the
// screens atlas. They do not map one to one: "helptolboturn" has no region that differs only in
// case. Each id yields two sequences, such as "helpselect_idle" and "helpselect_action".
inline constexpr std::array HELP_MARKER_IDS = {Name("helpgurdokpush"), Name("helpgurdokdig"),   Name("helptolboclimb"),
                                               Name("helptolboturn"),  Name("helpbrixoclimb"),  Name("helpbrixobridge"),
                                               Name("helpyelbajump"),  Name("helpyelbabridge"), Name("helpallwalk"),
                                               Name("helpselect")};

// One row of the sequence table. The spans only point at the arrays above and own nothing, so
// those arrays need static storage, which namespace-scope constants have.
struct EntitySequences {
  Name entityId;
  // Listed before the entity's own sequences in the output of allSequenceNames.
  std::span<const Name> shared;  // sequences of the entity's family
  // Empty for an entity whose family list already says everything.
  std::span<const Name> own;     // sequences of its kind
};

// The length is written out, unlike in the deduced arrays above. A row too many does not compile,
// but a row too few leaves a blank last entry without any error, so change the 18 together with
// the rows. Pushables and help markers are left out because allSequenceNames adds them from their
// id lists.
inline constexpr std::array<EntitySequences, 18> ENTITY_SEQUENCES = {{
    {"Gurdok", CREATURE_SEQUENCES, GURDOK_SEQUENCES},
    {"Tolbo", CREATURE_SEQUENCES, TOLBO_SEQUENCES},
    {"Brixo", CREATURE_SEQUENCES, BRIXO_SEQUENCES},
    {"Yelba", CREATURE_SEQUENCES, YELBA_SEQUENCES},
    {"Cuete", FIRECRACKER_SEQUENCES, {}},
    {"Wasp", WASP_SEQUENCES, {}},
    {"Pig", PIG_SEQUENCES, {}},
    {"Scorpion", SCORPION_SEQUENCES, {}},
    {"Goal", IDLE_ONLY_SEQUENCES, {}},
    {"Portal", IDLE_ONLY_SEQUENCES, {}},
    {"PortalAzul", IDLE_ONLY_SEQUENCES, {}},
    {"PortalRojo", IDLE_ONLY_SEQUENCES, {}},
    {"Ratonera", TWO_STATE_SEQUENCES, {}},
    {"door1", TWO_STATE_SEQUENCES, {}},
    {"Fuego", TWO_STATE_SEQUENCES, {}},
    {"switch", TWO_STATE_SEQUENCES, {}},
    {"floor", TWO_STATE_SEQUENCES, {}},
    {"letrero", TWO_STATE_SEQUENCES, {}},
}};

// Sounds of "sounds/FX" by base name. Creature sounds are action + entity id.
struct CreatureSound {
  // Comes first in the file name with no separator, unlike in sequences: "die" and "Gurdok" give
  // the sound "dieGurdok" but the sequence "Gurdok_die".
  Name action;
  std::span<const Name> creatures;
};
// The creature groups exist so that the table below can point at them; a span needs an array that
// outlives it, even for a single creature.
inline constexpr std::array ALL_CREATURES = CREATURES;
inline constexpr std::array GURDOK_ONLY = {Name("Gurdok")};
inline constexpr std::array TOLBO_ONLY = {Name("Tolbo")};
inline constexpr std::array BRIXO_ONLY = {Name("Brixo")};
inline constexpr std::array YELBA_ONLY = {Name("Yelba")};
// Both climbers have a "climbInit" sound of their own, while their "climbUnable" sounds are the
// aliases listed further down.
inline constexpr std::array CLIMBERS = {Name("Tolbo"), Name("Brixo")};
inline constexpr std::array BRIDGERS = {Name("Brixo"), Name("Yelba")};
// One row per action, expanded to one file per creature in its group: the 17 rows make 35 files,
// 20 of them from the five actions shared by all four creatures. The written length has to follow
// the rows here as well.
inline constexpr std::array<CreatureSound, 17> CREATURE_SOUNDS = {{
    {"die", ALL_CREATURES},
    {"fallInit", ALL_CREATURES},
    {"fallEnd", ALL_CREATURES},
    {"select", ALL_CREATURES},
    {"win", ALL_CREATURES},
    {"digInit", GURDOK_ONLY},
    {"dig1", GURDOK_ONLY},
    {"digUnable", GURDOK_ONLY},
    {"digUnableS", GURDOK_ONLY},
    {"climbInit", CLIMBERS},
    {"switch", TOLBO_ONLY},
    {"actionUnable", TOLBO_ONLY},
    {"bridgeInit", BRIDGERS},
    {"bridgeEnd", BRIDGERS},
    {"bridgeUnable", BRIXO_ONLY},
    {"jump", YELBA_ONLY},
    {"jumpUnable", YELBA_ONLY},
}};
// Registered at run time as second names of other sounds: no files of their own.
inline constexpr std::array SOUND_ALIASES = {Name("climbUnableTolbo"), Name("climbUnableBrixo")};

// Complete base names, with no creature added. Case separates "Switch" here from the creature
// sound "switchTolbo".
inline constexpr std::array EFFECT_SOUNDS = {Name("Paso1"),
                                             Name("Paso2"),
                                             Name("Sonido4"),
                                             Name("ObjectHit"),
                                             Name("ObjectWin"),
                                             Name("Switch"),
                                             Name("Button"),
                                             Name("ButtonBack"),
                                             Name("Gallo"),
                                             Name("ganar_inicio_comprimido"),
                                             Name("ganar_completo_comprimido"),
                                             Name("ganar_llave_comprimido"),
                                             Name("ganar_tiempo_comprimido"),
                                             Name("perder_comprimido"),
                                             Name("Bad"),
                                             Name("Bad2"),
                                             Name("Bad3")};

// Songs are listed apart from the effects by use, but allSoundNames returns them in the same list
// as the effects.
inline constexpr Name MAIN_THEME = "MainTheme";
inline constexpr std::array GAMEPLAY_SONGS = {Name("interior_sobrelasolas_comprimido"),
                                              Name("interior_noches_comprimido"),
                                              Name("interior_cielitolindo_comprimido")};
inline constexpr std::array CUTSCENE_SONGS = {Name("cinematico_1_inicio_comprimido"),
                                              Name("cinematico_1_final_comprimido"),
                                              Name("cinematico_2_final_comprimido")};

// Text ids of "text/textos.xml"; every one has "en" and "es".
// Help topics a sign can raise; each has its text "Help<topic>Touch".
inline constexpr std::array HELP_TOPICS = {Name("Move"),  Name("MoveLeft"), Name("Select"), Name("Push"),
                                           Name("Dig"),   Name("Bridge"),   Name("Jump"),   Name("Braids"),
                                           Name("Climb"), Name("Switch"),   Name("Scroll"), Name("Thumbs")};

// The "Help...Touch" entries match HELP_TOPICS one for one, twelve of each. Nothing here enforces
// that, so a new topic needs its text id added by hand: "Dig" goes with "HelpDigTouch".
inline constexpr std::array TEXT_IDS = {Name("Pack0"),
                                        Name("Pack1"),
                                        Name("level"),
                                        Name("finishLevel"),
                                        Name("music"),
                                        Name("fx"),
                                        Name("volume"),
                                        Name("cancel"),
                                        Name("accept"),
                                        Name("ComingSoon"),
                                        Name("rateTitle"),
                                        Name("rateMessage"),
                                        Name("rateCancel"),
                                        Name("rateRemind"),
                                        Name("rateRate"),
                                        Name("BBMPersonalMessage"),
                                        Name("HelpBraidsTouch"),
                                        Name("HelpBridgeTouch"),
                                        Name("HelpClimbTouch"),
                                        Name("HelpDigTouch"),
                                        Name("HelpJumpTouch"),
                                        Name("HelpMoveTouch"),
                                        Name("HelpMoveLeftTouch"),
                                        Name("HelpPushTouch"),
                                        Name("HelpScrollTouch"),
                                        Name("HelpSelectTouch"),
                                        Name("HelpSwitchTouch"),
                                        Name("HelpThumbsTouch")};
inline constexpr std::array LANGUAGES = {Name("en"), Name("es")};

// Every drawn sequence of the atlas "entities" by its full name, in a fixed order.
inline std::vector<std::string> allSequenceNames() {
  // The table gives 142 names, the 18 pushables one each, the 10 help markers two each and the key
  // one more: 142 + 18 + 20 + 1 = 181.
  std::vector<std::string> names;
  auto add = [&names](Name entity, std::span<const Name> sequences) {
    // Both parts become std::string first, because a string_view cannot be joined with + here. The
    // copies also make the result independent of the constants.
    for (Name s : sequences) names.push_back(std::string(entity) + "_" + std::string(s));
  };
  for (const auto& e : ENTITY_SEQUENCES) {
    add(e.entityId, e.shared);
    add(e.entityId, e.own);
  }
  for (Name id : PUSHABLE_IDS) add(id, PUSHABLE_SEQUENCES);
  for (Name id : HELP_MARKER_IDS) add(id, TWO_STATE_SEQUENCES);
  // Added as it stands, since passing it through the helper would put an entity id and "_" in
  // front.
  names.emplace_back(KEY_TAKEN_SEQUENCE);
  return names;
}

// Every sound file's base name (aliases excluded).
inline std::vector<std::string> allSoundNames() {
  std::vector<std::string> names;
  // The outer loop runs over actions, so one action's creatures stay together: "dieGurdok",
  // "dieTolbo", "dieBrixo", "dieYelba", then "fallInitGurdok".
  for (const auto& s : CREATURE_SOUNDS)
    for (Name c : s.creatures) names.push_back(std::string(s.action) + std::string(c));
  // emplace_back is needed because std::string converts from a string_view only explicitly;
  // push_back would not compile.
  for (Name n : EFFECT_SOUNDS) names.emplace_back(n);
  names.emplace_back(MAIN_THEME);
  for (Name n : GAMEPLAY_SONGS) names.emplace_back(n);
  for (Name n : CUTSCENE_SONGS) names.emplace_back(n);
  // The total is 59: 35 creature sounds, 17 effects, the main theme, 3 gameplay songs and 3
  // cutscene songs.
  return names;
}

}  // namespace moravels::AssetNames
