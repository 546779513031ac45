# The plug-in as hosts know it. JUCE's VST 3 client derives the class identifiers
# from the two codes: changing either breaks every saved host project.
set(QUILLANDROME_PRODUCT_NAME "Quillandrome")
set(QUILLANDROME_COMPANY_NAME "Corvanthe")
set(QUILLANDROME_VERSION "0.9.1")
set(QUILLANDROME_MANUFACTURER_CODE "Manu")
set(QUILLANDROME_PLUGIN_CODE "Id6x")

# The maker's web address, as the VST 3 factory reports it and the about box shows it. Empty
# is valid: hosts then show none, and the about box gives the credit alone.
set(QUILLANDROME_COMPANY_WEBSITE "" CACHE STRING "The maker's web address in the plug-in's factory information")
