# Tests of the win32 work.
