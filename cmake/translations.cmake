# Translations: the template of every text the user sees (build/po/quarvo.pot,
# made by xgettext from the sources: `make pot` or the target "pot") and each
# po/<lang>.po compiled to build/locale/<lang>/LC_MESSAGES/quarvo.mo, where
# the programs of the build tree find it; installed under share/locale.
# docs/TRANSLATING.md tells how a translation is brought up to date.
find_program(QUARVO_XGETTEXT xgettext REQUIRED)
find_program(QUARVO_MSGFMT msgfmt REQUIRED)
find_program(QUARVO_MSGMERGE msgmerge REQUIRED)
find_program(QUARVO_MSGCMP msgcmp REQUIRED)

set(QUARVO_LANGUAGES de)
set(QUARVO_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(QUARVO_POT ${CMAKE_BINARY_DIR}/po/quarvo.pot)

# The texts are marked with _ and wxTRANSLATE/wxPLURAL (wx code), QN_ (the
# core's constants, translated where they are shown) and Tr, TrFormat and
# TrPlural (the tool).
file(GLOB_RECURSE QUARVO_POT_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/core/*.cpp ${CMAKE_SOURCE_DIR}/core/*.h
  ${CMAKE_SOURCE_DIR}/cli/*.cpp ${CMAKE_SOURCE_DIR}/cli/*.h
  ${CMAKE_SOURCE_DIR}/media/*.cpp ${CMAKE_SOURCE_DIR}/media/*.h
  ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.h)
list(SORT QUARVO_POT_SOURCES)
add_custom_command(OUTPUT ${QUARVO_POT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${QUARVO_XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
    --keyword=_ --keyword=wxTRANSLATE --keyword=wxPLURAL:1,2 --keyword=QN_
    --keyword=Tr --keyword=TrFormat --keyword=TrPlural:1,2
    --package-name=Quarvo --package-version=${PROJECT_VERSION}
    --msgid-bugs-address=quarvo-maintainers@example.org
    --sort-by-file --output=${QUARVO_POT} ${QUARVO_POT_SOURCES}
  DEPENDS ${QUARVO_POT_SOURCES}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Collecting the texts to translate in quarvo.pot"
  VERBATIM)
add_custom_target(pot ALL DEPENDS ${QUARVO_POT})

# po/<lang>.po brought up to date with the sources' texts (new ones empty,
# changed ones fuzzy), for the translator to fill in.
set(QUARVO_MO_FILES)
foreach(lang ${QUARVO_LANGUAGES})
  set(po ${CMAKE_SOURCE_DIR}/po/${lang}.po)
  set(mo ${QUARVO_LOCALE_DIR}/${lang}/LC_MESSAGES/quarvo.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUARVO_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${QUARVO_MSGFMT} --check --output-file=${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} translation"
    VERBATIM)
  list(APPEND QUARVO_MO_FILES ${mo})
  add_custom_target(update-po-${lang}
    COMMAND ${QUARVO_MSGMERGE} --update --backup=none --no-wrap --sort-by-file ${po} ${QUARVO_POT}
    DEPENDS ${QUARVO_POT}
    COMMENT "Merging the new texts into po/${lang}.po"
    VERBATIM)
  if(NOT WIN32)
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${lang}/LC_MESSAGES)
  endif()
endforeach()
# On Windows wx's own catalog (stock texts) goes beside the programs too, taken
# from Debian's wx3.2-i18n for the same wx release.
if(WIN32)
  foreach(lang ${QUARVO_LANGUAGES})
    set(wxstd /usr/share/locale/${lang}/LC_MESSAGES/wxstd-3.2.mo)
    if(EXISTS ${wxstd})
      set(copy ${QUARVO_LOCALE_DIR}/${lang}/LC_MESSAGES/wxstd-3.2.mo)
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${wxstd} ${copy}
        DEPENDS ${wxstd} ${QUARVO_LOCALE_DIR}/${lang}/LC_MESSAGES/quarvo.mo
        VERBATIM)
      list(APPEND QUARVO_MO_FILES ${copy})
    endif()
  endforeach()
endif()
add_custom_target(translations ALL DEPENDS ${QUARVO_MO_FILES})
add_custom_target(update-po)
foreach(lang ${QUARVO_LANGUAGES})
  add_dependencies(update-po update-po-${lang})
endforeach()

# Every text of the sources has its translation, none of them fuzzy.
if(QUARVO_BUILD_TESTS)
  foreach(lang ${QUARVO_LANGUAGES})
    add_test(NAME i18n.po_complete.${lang}
      COMMAND ${QUARVO_MSGCMP} ${CMAKE_SOURCE_DIR}/po/${lang}.po ${QUARVO_POT})
  endforeach()
endif()
