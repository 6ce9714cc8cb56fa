# Read by cpack before it makes each package: the packages' files carry the
# build's time, unless the environment gives one of its own.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_KAVRO_SOURCE_DATE_EPOCH})
endif()
