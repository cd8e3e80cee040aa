# Tests of the frontend work.
