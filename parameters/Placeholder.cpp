namespace mirelund_placeholder { int parameters = 0; }
