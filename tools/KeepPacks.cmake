# Makes TO hold the packs of FROM and its common/config.xml, and nothing
# else: a pack the kit no longer writes goes, and so do loose files.
file(GLOB stale ${TO}/*.dat)
if(stale)
  file(REMOVE ${stale})
endif()
file(REMOVE_RECURSE ${TO}/common)
file(GLOB packs ${FROM}/*.dat)
file(COPY ${packs} DESTINATION ${TO})
file(COPY ${FROM}/common/config.xml DESTINATION ${TO}/common)
