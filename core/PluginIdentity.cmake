# The plug-in as hosts know it. JUCE's VST 3 client derives the class identifiers
# from the two codes: changing either breaks every saved host project.
set(QUILLANDROME_PRODUCT_NAME "Quillandrome")
set(QUILLANDROME_COMPANY_NAME "Corvanthe")
set(QUILLANDROME_VERSION "0.9.1")
set(QUILLANDROME_MANUFACTURER_CODE "Manu")
set(QUILLANDROME_PLUGIN_CODE "Id6x")
