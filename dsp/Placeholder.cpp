namespace mirelund_placeholder { int dsp = 0; }
