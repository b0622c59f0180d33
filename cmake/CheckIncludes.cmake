# Refuses an include that runs up the layers. Run as a test:
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckIncludes.cmake
# Every "..." include of a file under App/, Game/, Library/ or ModelFile/ that
# names one of those folders must lie in a folder that the including file's
# folder stands on. Fails with the list of every include that does not, and
# of every file in a folder the table does not know.
#
# tests/, bench/, fuzz/ and tools/ are not checked: they reach internals on
# purpose.
#
# How to read the table: each line names a folder and the folders it stands
# on directly; it stands on everything those stand on too, and its files may
# include their files and its own. A file follows the longest folder of the
# table that holds it, so a folder without a line of its own (Platform's
# sub-folders, for one) belongs to the folder above it, unless that folder
# has lines for some of its sub-folders: then every sub-folder needs its own
# line. A line for a folder that holds no files of its own (Library/Core,
# Library/Graphics, Library) names its top layers, so that others can stand
# on the whole of it. A folder's own files never reach into its sub-folders
# that have lines of their own: Library/Menu's manager does not see the
# widgets built on it.
#
# The engine, bottom to top. Audio and input stand on the core alone. The
# graphics device sits on input because the mouse measures in back-buffer
# pixels and asks the graphics manager for the width. The world engine, the
# text and the menus stand on graphics; the application (the frame loop,
# the states, the loading screen) on all of those; the tools of tool mode on
# the application, which knows them only through ToolWindows. Calls that
# must still run up go through a hook the lower folder owns and the upper
# one sets: LoadingProgress (the loading screen), GroundQuery (the terrain
# manager), the graphics manager's exit event (the 2D quad renderer), the
# mouse's screen-width query (the graphics manager), ToolWindows (the tools).
#
# Inside the core: Base (strings, memory, the log, registries, singletons,
# delegates and events, clocks, the object root), then Math and Files
# (files, packs, the file system, byte and bit streams), then Data
# (serializers, settings, XML), then Objects (messages, scene elements,
# casts, the common settings). Math needs of Base only the String that the
# vectors' ToString answers (the engine's own string, as every other text
# of the engine); everything else of Math is the standard library.
#
# Inside graphics: Images (images, pixel formats, the TGA and .wii readers;
# no device), then Device (the graphics manager, the render device, render
# states and their cache, targets, textures and the texture manager, vertex
# formats, buffers and index streams, lights), Meshes (meshes, primitive
# groups, generated meshes, materials), then Sprites (sprites, the sprite
# batch, the 2D quad renderer) and Models (models, LOD models, spatial
# trees) side by side, Sinew on the models (the model library's wrappers),
# Techniques on sprites and models (technique classes, the glow effect, the
# projected shadow), Cameras on sprites and Sinew (cameras and their
# controllers; the path controller plays model-file animations).
#
# Inside the world engine: Collision (collision shapes, collision meshes,
# triangle tests, the screen ray) on graphics, Actions (timed actions) on
# the core alone, Effects (particle systems and their emitters, lens flares,
# the level elements that place them) on graphics, and the terrain
# (archetypes, render states, the manager) on all three.
#
# Inside the menus: the manager, menus, items, the pointer and the cursor;
# Buttons (buttons and value choosers) on them; Widgets (simple items, text
# items, lists and clip areas, sliders, the message box, the virtual
# keyboard) on the buttons.
#
# The game, bottom to top, with the folders that later work fills (a
# folder without files yet is only a line here; its files go where the line
# says):
#   Services        what knows nothing of a profile: message boxes, the game
#                   settings, the save archive every save is written in,
#                   voices and positional samples, level parameters.
#   Data/Records    records that stand alone: avatar and wardrobe (with the
#                   shop item interface the shop screens implement), town,
#                   facilities, model descriptions, table indices.
#   Data            the profile (GameData: its clock and day flow, keys,
#                   save blocks, patient slots, yard conditions), the animal,
#                   horse and yard records that read it, animal properties,
#                   the horse catalogue, the tuning objects. It reaches the
#                   objectives and the save games above it only through
#                   ObjectiveProgress and SaveSystemCheck, which they set.
#   Saves           the save-game manager, its storage and profile slots,
#                   the save state.
#   Objectives      the objective manager and the objective records.
#   World           what of the world engine is the game's own: terrain
#                   element kinds (signs, pick-ups, obstacles, areas,
#                   triggers), trigger elements, editor proxies, paths and
#                   way-point lists, the sky dome, the grass around the
#                   rider.
#   Characters      game models, the finite state machine, the path walker,
#                   the model manager, the animation agent, footstep
#                   effects, the floating arrow. The model manager makes the
#                   avatar and the horses through makers that Horses
#                   registers.
#   Characters/Population  what lives in the places: animals, their houses
#                   and the animal manager, customers, pedestrians and
#                   shopkeepers with their paths and manager, bird flocks,
#                   and the model manager's operations that make them.
#   Hud             the head-up display, its items and the game's cursor.
#   Horses/Gait     the gait machine of a ridden horse (riding animations,
#                   its state rows, the riding parameters) and a ridden
#                   horse's hoof effects and head wind.
#   Horses          the avatar and its camera, horses, the horse manager,
#                   stalls, the paddock, the leash, and the seam through
#                   which they start the yard's scripts with their
#                   parameters (the script engine registers its maker).
#   ExaminationTreatment  the treatment room: examination and disease files,
#                   the screen, patient sheet, instruments, drawers, markers,
#                   cursor gestures, the progress bar.
#   ExaminationController  the treatment room's controller: a case's
#                   set-up and lifecycle, its phases, its results, report
#                   and pay (beside the activities, over the room's screen).
#   Activities      the yard's activities: cleaning, feeding, garden seeding
#                   and watering, playing ball, stroking.
#   Screens         the menu logics and the menu states: main menu and
#                   profiles, options, pause, language, horse naming;
#                   the scroll logics.
#   Screens/ItemInfos  the articles the list screens show (academy books
#                   and exams, town goods, lexicon topics) and the item-name
#                   setting they share.
#   Screens/Academy  the academy's screen: books and exams.
#   Screens/Avatar  the avatar's creation, the wardrobe and the clothes
#                   shop: the state and its menu logic.
#   Screens/Overlays  the overlays a world state pushes and their logics:
#                   lexicon, inventory and statistics, objectives, the day's
#                   report.
#   Screens/Shops   the town's shops (they list the town goods).
#   States          overlay and debug test states.
#   Places          the practice yard, the town, overview maps, riding out.
#   Places/Scripts  the script engine and the scripts of the yard: scripted
#                   sequences of the avatar and the horses, created by name.
#   FrontEnd        the strap reminder, logos, intro (its sequence and
#                   actions) and credits.
#   Game            Main, the start-up object, on top.
# Calls the coming work will find running up, to be cut the same way (a hook
# or message the lower folder owns): the profile's day flow reaching places,
# horses and the HUD, the message box state hiding the HUD, the model manager
# making the avatar and horses, the options screen setting the riding's
# steering. (The terrain asks the profile and the settings through
# TerrainConditions, which they set.)
set(INCLUDE_RULES
  "App: Game"
  "Library: Library/Tools"
  "Library/Platform:"
  "Library/Core: Library/Core/Objects"
  "Library/Core/Base: Library/Platform"
  "Library/Core/Math: Library/Core/Base"
  "Library/Core/Files: Library/Core/Base"
  "Library/Core/Data: Library/Core/Math Library/Core/Files"
  "Library/Core/Objects: Library/Core/Data"
  "Library/Audio: Library/Core"
  "Library/Input: Library/Core"
  "Library/Graphics: Library/Graphics/Techniques Library/Graphics/Cameras"
  "Library/Graphics/Images: Library/Core"
  "Library/Graphics/Device: Library/Graphics/Images Library/Input"
  "Library/Graphics/Meshes: Library/Graphics/Device"
  "Library/Graphics/Sprites: Library/Graphics/Meshes"
  "Library/Graphics/Models: Library/Graphics/Meshes"
  "Library/Graphics/Sinew: Library/Graphics/Models ModelFile/Api"
  "Library/Graphics/Techniques: Library/Graphics/Sprites Library/Graphics/Models"
  "Library/Graphics/Cameras: Library/Graphics/Sprites Library/Graphics/Sinew"
  "Library/World/Collision: Library/Graphics"
  "Library/World/Actions: Library/Core"
  "Library/World/Effects: Library/Graphics"
  "Library/World: Library/World/Collision Library/World/Actions Library/World/Effects Library/Audio"
  "Library/Text: Library/Graphics"
  "Library/Menu: Library/Text Library/Audio"
  "Library/Menu/Buttons: Library/Menu"
  "Library/Menu/Widgets: Library/Menu/Buttons"
  "Library/Application: Library/Menu/Widgets Library/World"
  "Library/Tools: Library/Application"
  "Game: Game/FrontEnd"
  "Game/Services: Library"
  "Game/Data/Records: Game/Services"
  "Game/Data: Game/Data/Records"
  "Game/Saves: Game/Data"
  "Game/Objectives: Game/Saves"
  "Game/World: Game/Objectives"
  "Game/Characters: Game/World"
  "Game/Characters/Population: Game/Characters"
  "Game/Hud: Game/Characters/Population"
  "Game/Horses/Gait: Game/Hud"
  "Game/Horses: Game/Horses/Gait"
  "Game/ExaminationTreatment: Game/Horses"
  "Game/ExaminationController: Game/ExaminationTreatment"
  "Game/Activities: Game/ExaminationTreatment"
  "Game/Screens: Game/Activities Game/ExaminationController"
  "Game/Screens/ItemInfos: Game/Screens"
  "Game/Screens/Overlays: Game/Screens/ItemInfos"
  "Game/Screens/Academy: Game/Screens/ItemInfos"
  "Game/Screens/Avatar: Game/Screens"
  "Game/Screens/Shops: Game/Screens/ItemInfos"
  "Game/States: Game/Screens/Overlays Game/Screens/Academy Game/Screens/Avatar Game/Screens/Shops"
  "Game/Places/Scripts: Game/States"
  "Game/Places: Game/Places/Scripts"
  "Game/FrontEnd: Game/Places"
  "ModelFile: ModelFile/Api"
  "ModelFile/Api: ModelFile/Api"
  "ModelFile/Base: ModelFile/Api ModelFile/Base"
  "ModelFile/Format: ModelFile/Api ModelFile/Base ModelFile/Format"
  "ModelFile/Objects: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects"
  "ModelFile/Animation: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation"
  "ModelFile/Compression: ModelFile/Api ModelFile/Base ModelFile/Compression"
  "ModelFile/Reading: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading"
  "ModelFile/Writing: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading ModelFile/Writing"
  "ModelFile/Runtime: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading ModelFile/Runtime"
)

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...) in script mode
set(CHECKED_FOLDERS App Game Library ModelFile)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: give the tree to check with -DSOURCE_DIR=<folder>")
endif()

# The table as lists: RULE_FOLDERS, and per folder what it stands on.
set(RULE_FOLDERS "")
foreach(rule IN LISTS INCLUDE_RULES)
  string(REGEX REPLACE ":.*" "" folder "${rule}")
  string(REGEX REPLACE "^[^:]*: *" "" below "${rule}")
  string(STRIP "${below}" below)
  string(REPLACE " " ";" below "${below}")
  string(MAKE_C_IDENTIFIER "${folder}" id)
  set(STANDS_ON_${id} "${below}")
  list(APPEND RULE_FOLDERS "${folder}")
endforeach()

# Whether a path is the folder or lies below it.
function(path_in_folder path folder out)
  if(path STREQUAL folder OR path MATCHES "^${folder}/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The longest folder of the table that holds a path ("" for none).
function(rule_folder_of path out)
  set(best "")
  string(LENGTH "" best_length)
  foreach(folder IN LISTS RULE_FOLDERS)
    string(LENGTH "${folder}" length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Whether some folder of the table lies below this one.
function(has_listed_subfolder folder out)
  set(found FALSE)
  foreach(other IN LISTS RULE_FOLDERS)
    if(other MATCHES "^${folder}/")
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The folder and everything it stands on, directly or through others. A
# name that has no line, or a loop in the table, stops the check.
function(layers_below folder out)
  string(MAKE_C_IDENTIFIER "${folder}" id)
  get_property(known GLOBAL PROPERTY LAYERS_${id} SET)
  if(known)
    get_property(layers GLOBAL PROPERTY LAYERS_${id})
    set(${out} "${layers}" PARENT_SCOPE)
    return()
  endif()
  get_property(visiting GLOBAL PROPERTY VISITING)
  if(folder IN_LIST visiting)
    message(FATAL_ERROR "CheckIncludes: the table runs in a circle through ${folder}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VISITING "${folder}")
  set(layers "${folder}")
  foreach(below IN LISTS STANDS_ON_${id})
    if(below STREQUAL folder)
      continue()
    endif()
    if(NOT below IN_LIST RULE_FOLDERS)
      message(FATAL_ERROR "CheckIncludes: ${folder} stands on ${below}, which has no line in the table")
    endif()
    layers_below("${below}" more)
    list(APPEND layers ${more})
  endforeach()
  list(REMOVE_DUPLICATES layers)
  set_property(GLOBAL PROPERTY LAYERS_${id} "${layers}")
  set(${out} "${layers}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS RULE_FOLDERS)
  layers_below("${folder}" ignored)
endforeach()

set(offences "")
set(files "")
foreach(top IN LISTS CHECKED_FOLDERS)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)

foreach(file IN LISTS files)
  rule_folder_of("${file}" rule_folder)
  get_filename_component(own_folder "${file}" DIRECTORY)
  has_listed_subfolder("${rule_folder}" split)
  if(rule_folder STREQUAL "" OR (split AND NOT own_folder STREQUAL rule_folder))
    list(APPEND offences "  ${file} lies in ${own_folder}/, which the table does not list")
    continue()
  endif()
  layers_below("${rule_folder}" allowed)
  string(MAKE_C_IDENTIFIER "${rule_folder}" id)
  string(REPLACE ";" ", " shown "${STANDS_ON_${id}}")
  if(shown STREQUAL "")
    set(shown "stands on nothing")
  else()
    set(shown "stands only on ${shown} and what they stand on")
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    set(project_path FALSE)
    foreach(top IN LISTS CHECKED_FOLDERS)
      path_in_folder("${included}" "${top}" inside)
      if(inside)
        set(project_path TRUE)
      endif()
    endforeach()
    if(NOT project_path)
      continue()
    endif()
    rule_folder_of("${included}" included_folder)
    if(included_folder STREQUAL "" OR NOT included_folder IN_LIST allowed)
      list(APPEND offences "  ${file} includes \"${included}\" (${rule_folder}/ ${shown})")
    endif()
  endforeach()
endforeach()

list(LENGTH offences offence_count)
if(offence_count GREATER 0)
  string(REPLACE ";" "\n" listing "${offences}")
  message(FATAL_ERROR "CheckIncludes: ${offence_count} files or includes run against the layers:\n${listing}\n")
endif()
list(LENGTH files file_count)
message(STATUS "CheckIncludes: ${file_count} files keep to the layers")
