# Tests of the resources work.
