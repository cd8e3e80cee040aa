# Tests of the resources work: the catalogue over the built-in bitmaps, the art's
# binding geometry, the decoder and the wicket-number glyphs. They read the
# embedded bytes, so under Wine they check the Windows build's data path too.
quorla_test(resources_tests
  SOURCES resources_catalogue_test.cpp resources_art_test.cpp resources_decoder_test.cpp
          resources_glyph_test.cpp
  LIBS quorla_resources)
