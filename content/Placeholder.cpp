namespace mirelund_placeholder { int content = 0; }
